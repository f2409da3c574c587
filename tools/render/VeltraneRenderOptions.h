#pragma once

#include <juce_core/juce_core.h>

#include <optional>
#include <variant>
#include <utility>
#include <vector>

// Command-line options of veltrane-render.
struct VeltraneRenderOptions
{
    juce::File input;                 // empty: use the built-in demo signal
    juce::File output;
    juce::File loadState, saveState;
    std::vector<std::pair<juce::String, juce::String>> settings; // ID, value text
    int blockSize = 512;
    double demoSampleRate = 48000.0;
    double demoSeconds = 8.0;
    int bitsPerSample = 32;
    bool compensateLatency = true;
    bool json = false;
    std::optional<float> autoGainTargetDb;
    bool showHelp = false;

    // Parses argv; on a mistake returns the one-line error text.
    static std::variant<VeltraneRenderOptions, juce::String> parse (const juce::StringArray& args);

    static juce::String usage();
};
