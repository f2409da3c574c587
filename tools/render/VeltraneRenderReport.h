#pragma once

#include "VeltraneLoudnessTarget.h"

#include <juce_core/juce_core.h>

#include <iosfwd>
#include <optional>
#include <string>

// What a render measured, printed as text for people or as JSON for scripts.
struct VeltraneRenderReport
{
    static constexpr float noReading = -70.0f;

    juce::String input, output;
    juce::String outputFormat;       // "WAV", "AIFF" or "FLAC"
    juce::String sampleFormat;       // e.g. "16-bit", "32-bit float"
    bool dithered = false;
    juce::int64 clippedSamples = 0;  // fixed-point samples held at full scale
    int numChannels = 0;
    double sampleRate = 0.0;
    juce::int64 numSamples = 0;
    int blockSize = 0;
    int latencySamples = 0;
    bool latencyRemoved = true;

    float peakIn = 0.0f, peakOut = 0.0f;          // linear
    float maxReductionDb[2] = { 0.0f, 0.0f };

    float integratedLufs = noReading;
    float maxShortTermLufs = noReading;
    float maxMomentaryLufs = noReading;
    float loudnessRangeLu = 0.0f;
    float samplePeakDb = noReading;
    float truePeakDb = noReading;

    bool autoGainRequested = false;
    float autoGainTargetDb = 0.0f;
    std::optional<float> autoGainSuggestionDb; // empty: the input was too short

    // With --loudness-target: what the first pass measured, the gain the second applied and
    // what it achieved, each over every sample of the output (before dither).
    struct Delivery
    {
        VeltraneLoudnessTarget target;
        float measuredLufs = noReading, measuredTruePeakDb = noReading;
        VeltraneLoudnessTarget::Plan plan;
        float achievedLufs = noReading, truePeakDb = noReading;
    };
    std::optional<Delivery> delivery;

    bool ceilingHeld() const { return delivery.has_value() && delivery->truePeakDb <= delivery->target.truePeakMaxDb; }
    // Achieved minus target, in LU.
    float missedByLu() const { return delivery.has_value() ? delivery->achievedLufs - delivery->target.targetLufs : 0.0f; }

    void printText (std::ostream& out) const;
    void printJson (std::ostream& out) const;
    juce::var toJson() const;

    // A linear peak as text, e.g. "-3.01 dBFS" or "-inf dBFS".
    static std::string dbfs (float gain);

    // The warning line for clipped samples, or empty when none clipped.
    juce::String clipWarning() const;

private:
    void printDelivery (std::ostream& out) const;
};
