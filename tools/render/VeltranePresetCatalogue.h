#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <iosfwd>

// The presets --preset can apply, found by name without regard to case.
namespace VeltranePresetCatalogue
{
// Applies the preset called name; returns an error text, or an empty string on success.
juce::String apply (juce::AudioProcessorValueTreeState& tree, const juce::String& name);

// One line per preset: name and description.
void print (std::ostream& out);
} // namespace VeltranePresetCatalogue
