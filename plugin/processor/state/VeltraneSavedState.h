#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

// The host state: the parameter tree as JUCE binary XML under the root VELTRANE, with the
// Auto Gain target as a root property.
//
// Reading trusts nothing: the text passes VeltraneStateBlobCheck before JUCE parses it, and
// every number is read by VeltraneStrictNumber. A value that is no number or not finite as a
// float is refused on its own: that parameter (or the target) keeps its current value while
// the rest of the state loads. Every value is clamped to its parameter's range. Writing
// saves only finite values, in a form that reads back to the same bytes.
namespace VeltraneSavedState
{
inline const juce::Identifier autoGainTargetProperty ("autoGainTargetDb");
inline constexpr float lowestAutoGainTargetDb = -60.0f;
inline constexpr float highestAutoGainTargetDb = 0.0f;

// The blob's XML when it is a state of a tree with this root (in any letter case);
// otherwise nullptr, with the reason in *problem when asked for.
std::unique_ptr<juce::XmlElement> parse (const void* data, int sizeInBytes, const juce::Identifier& rootType,
                                         juce::String* problem = nullptr);

struct Restored
{
    juce::ValueTree tree;        // to replace the parameter tree's state with
    float autoGainTargetDb;
};

// What a parsed state sets: one PARAM child per parameter of the live tree, in its order,
// holding the value read (clamped) or, where that was refused or missing, the current one. Root properties other than the target are
// kept when they are whole numbers (the editor's settings), dropped otherwise. A state
// without a target gives the default target; a bad one keeps currentTargetDb.
Restored restore (const juce::XmlElement& xml, juce::AudioProcessorValueTreeState& parameters, float currentTargetDb);

// The blob of the current state; a value that is not finite is saved as its default.
void save (juce::AudioProcessorValueTreeState& parameters, float autoGainTargetDb, juce::MemoryBlock& destData);
} // namespace VeltraneSavedState
