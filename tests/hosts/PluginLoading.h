#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

// The built bundles, loaded through JUCE's own hosting the way a DAW does.
namespace hosting
{
constexpr double rate = 48000.0;
constexpr int blockSize = 512;

std::unique_ptr<juce::AudioPluginInstance> loadVst3 (juce::AudioPluginFormatManager& formats);
std::unique_ptr<juce::AudioPluginInstance> loadLv2 (juce::AudioPluginFormatManager& formats);

// The instance's parameter with this name, or nullptr.
juce::AudioProcessorParameter* findParameter (juce::AudioPluginInstance& plugin, const juce::String& name);
} // namespace hosting
