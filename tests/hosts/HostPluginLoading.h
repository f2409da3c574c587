#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

// The rate and block size the host programs prepare the plug-ins for.
inline constexpr double hostRate = 48000.0;
inline constexpr int hostBlockSize = 512;

// The built VST3 bundle, loaded the way a DAW loads it; null when it cannot be found.
std::unique_ptr<juce::AudioPluginInstance> loadVst3 (juce::AudioPluginFormatManager& formats);
