#pragma once

#include "VeltraneRenderOptions.h"
#include "VeltraneRenderReport.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>

// Applies --load-state, --preset and --set (in this order) to a parameter tree's processor;
// throws VeltraneRenderError on a mistake.
void applyVeltraneSettings (const VeltraneRenderOptions& options, juce::AudioProcessor& processor,
                            juce::AudioProcessorValueTreeState& tree);

// Writes --save-state and --save-preset from a processor the settings were applied to.
void saveVeltraneSettings (const VeltraneRenderOptions& options, juce::AudioProcessor& processor,
                           juce::AudioProcessorValueTreeState& tree);

// Renders one input (empty: the demo signal) into output with its own processor, and
// returns what it measured. Throws VeltraneRenderError naming the cause on failure; the
// output then stays untouched.
// progress, when given, is called now and then with the share done (0..1).
VeltraneRenderReport renderVeltraneFile (const VeltraneRenderOptions& options, const juce::File& input,
                                         const juce::File& output,
                                         const std::function<void (double)>& progress = {});
