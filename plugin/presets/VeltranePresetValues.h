#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <vector>

// A preset's settings: parameter IDs with real (unnormalised) values, as the saved state
// holds them.
namespace VeltranePresetValues
{
struct Value
{
    juce::String parameterID;
    float value = 0.0f;

    bool operator== (const Value& other) const noexcept { return parameterID == other.parameterID && value == other.value; }
};

using List = std::vector<Value>;

// Every parameter's current real value, in the saved state's order.
List capture (const juce::AudioProcessorValueTreeState&);

// The current real values of the given IDs; IDs the tree lacks are left out.
List capture (const juce::AudioProcessorValueTreeState&, const List& idsOf);

// The values a factory preset sets: its direct values and its times as knob positions.
List factory (int index);

// Sets each listed parameter as one host gesture; IDs the tree lacks are skipped.
void apply (juce::AudioProcessorValueTreeState&, const List&);

// True when any listed parameter now holds another value than listed.
bool differs (const juce::AudioProcessorValueTreeState&, const List&);
} // namespace VeltranePresetValues
