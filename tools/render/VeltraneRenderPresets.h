#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <iosfwd>

// --preset, --list-presets and --save-preset over the factory and user presets.
namespace VeltraneRenderPresets
{
// Applies the preset called name (factory name, or a user preset's "name" or "group/name",
// any case); returns an error text, or an empty string on success.
juce::String apply (juce::AudioProcessorValueTreeState& tree, const juce::String& name);

// Saves the tree's current values as a new user preset; returns an error text or empty.
juce::String save (const juce::AudioProcessorValueTreeState& tree, const juce::String& name);

// One line per preset: name and description, group or problem.
void print (std::ostream& out);
} // namespace VeltraneRenderPresets
