#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// Sets parameters from command-line text: real units (dB, Hz or kHz, %, and for the
// compressor's threshold, attack and release dB, ms or s through the compressor's laws),
// a bare number in the parameter's own terms (a knob position 0..1 for those three),
// 0/1/on/off for switches, an index or a choice name for lists. IDs and names match
// without regard to case.
namespace VeltraneParameterText
{
// The parameter with this ID, ignoring case, or nullptr.
juce::RangedAudioParameter* find (juce::AudioProcessorValueTreeState& tree, const juce::String& id);

// Up to three IDs nearest to a mistyped one.
juce::StringArray nearestIds (juce::AudioProcessorValueTreeState& tree, const juce::String& id);

// What values a parameter takes, for errors and listings.
juce::String unitsText (juce::RangedAudioParameter& param);

// Sets one parameter; returns an error text, or an empty string on success.
juce::String set (juce::AudioProcessorValueTreeState& tree, const juce::String& id, const juce::String& text);
} // namespace VeltraneParameterText
