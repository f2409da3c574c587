#pragma once

#include <optional>

// The output gain that brings a measured render to a loudness target without lifting its
// true peak over a ceiling. The fader moves in its own 0.1 dB steps; what lies beyond its
// travel is applied after the chain.
struct VeltraneLoudnessTarget
{
    float targetLufs = -16.0f;
    float truePeakMaxDb = -1.0f;

    struct Plan
    {
        float faderDb = 0.0f;        // the output fader's new setting
        float afterChainDb = 0.0f;   // applied by the tool after the chain (beyond the fader's travel)
        float gainDb = 0.0f;         // the change from the measured render, fader and after-chain together
        bool ceilingLimited = false; // the gain stopped at the true-peak ceiling
    };

    // Headroom kept under the ceiling for the dither and the fader's rounding.
    static constexpr float ceilingMarginDb = 0.01f;
    static constexpr float faderLowestDb = -90.0f, faderHighestDb = 12.0f;

    // measuredLufs and measuredTruePeakDb were read at faderDb = currentFaderDb.
    Plan plan (float measuredLufs, float measuredTruePeakDb, float currentFaderDb) const;
};
