#pragma once

#include "VeltraneLoudnessTarget.h"
#include "VeltraneSampleFormat.h"

#include <juce_core/juce_core.h>

#include <optional>
#include <utility>
#include <variant>
#include <vector>

// Command-line options of veltrane-render.
struct VeltraneRenderOptions
{
    std::vector<juce::File> inputs;   // none: use the built-in demo signal
    juce::File output;                // with one input (or the demo) only
    juce::File outputDir;             // where a batch writes; empty: beside each input
    juce::File loadState, saveState;
    juce::String preset, savePreset;
    std::vector<std::pair<juce::String, juce::String>> settings; // ID, value text
    int blockSize = 512;
    double demoSampleRate = 48000.0;
    double demoSeconds = 8.0;
    std::optional<VeltraneSampleFormat> sampleFormat; // empty: follow the input
    bool dither = true;
    bool compensateLatency = true;
    bool json = false;
    std::optional<float> autoGainTargetDb;
    std::optional<VeltraneLoudnessTarget> loudnessTarget;
    int jobs = 0;                     // 0: one per core

    bool showHelp = false, showVersion = false, listParameters = false, listPresets = false;

    bool isBatch() const { return inputs.size() > 1 || outputDir != juce::File(); }

    // The output file for an input (or for the demo when input is empty).
    juce::File outputFor (const juce::File& input) const;

    // Parses argv; on a mistake returns the one-line error text.
    static std::variant<VeltraneRenderOptions, juce::String> parse (const juce::StringArray& args);

    static juce::String usage();
    static juce::String version();
};
