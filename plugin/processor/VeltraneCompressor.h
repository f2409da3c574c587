#pragma once

#include <array>
#include <cstddef>

// One feed-forward compressor working on each channel separately: a mean-square
// detector, a hard-knee static curve, smoothed gain in dB, make-up or automatic
// make-up. The look-ahead delay lines belong to the caller.
class VeltraneCompressor
{
public:
    static constexpr int maxChannels = 2;
    static constexpr int limitRatioIndex = 5;
    static constexpr int numRatios = 6;

    // Controls read once per block.
    struct Settings
    {
        float thresholdPosition = 0.0f;
        int ratioIndex = 1;
        float attackPosition = 0.5f;
        float releasePosition = 0.5f;
        float makeupDb = 0.0f;
        bool automaticMakeup = false;
        bool active = false;
    };

    struct Output { float y, yRaw; };

    // Knob laws.
    static float thresholdDb (float position) noexcept;
    static double attackSeconds (float position) noexcept;
    static double releaseSeconds (float position) noexcept;
    // The share of the overshoot taken off: 1 - 1/R, 1 for "LIMIT", 0 for "1:1".
    static float reductionSlope (int ratioIndex) noexcept;
    // True when the detector takes the undelayed signal, i.e. looks f samples ahead.
    static bool detectsAhead (float attackPosition) noexcept;

    void prepare (double sampleRate) noexcept;
    // Detector, gain and automatic make-up back to zero.
    void reset() noexcept;

    // Once per block. An inactive compressor is cleared at once.
    void setSettings (const Settings& settings) noexcept;

    bool isActive() const noexcept { return active; }
    bool detectsAhead() const noexcept { return lookAhead; }

    // One sample of channel k: x is the delayed audio, s the detector sample.
    Output compressSample (int k, float x, float s) noexcept;

    // After every channel of a sample: advances the automatic make-up.
    void endSample (int numChannels) noexcept;

    // max(0, -gain in dB) over the channels; 0 while inactive.
    float gainReductionDb (int numChannels) const noexcept;

    float getDetectorPower (int k) const noexcept { return detectorPower[(std::size_t) k]; }
    float getGainDb (int k) const noexcept { return gainDb[(std::size_t) k]; }
    float getAutoMakeupDb() const noexcept { return autoMakeupDb; }

private:
    void clearAutoMakeup() noexcept;

    double sampleRate = 44100.0;

    std::array<float, maxChannels> detectorPower {}, gainDb {};
    float autoMakeupDb = 0.0f, autoMakeupInPower = 0.0f, autoMakeupOutPower = 0.0f;

    // Per block.
    bool active = false, automaticMakeup = false, lookAhead = true;
    float threshold = 5.0f, thresholdPower = 1.0f, slope = 0.0f;
    float attackCoefficient = 1.0f, releaseCoefficient = 1.0f;
    float makeupGain = 1.0f;

    // Per prepare.
    float powerCoefficient = 1.0f, makeupCoefficient = 1.0f;

    // Sums over the channels of the current sample, for the automatic make-up.
    float inputPowerSum = 0.0f, outputPowerSum = 0.0f;
};
