#pragma once

#include <array>

// Largest true peak of up to two channels, after ITU-R BS.1770-4 Annex 2: the signal four
// times oversampled, never less than the largest sample. The interpolation is a longer
// filter than the recommendation's 12-tap phases (whose passband ripples by +-0.24 dB):
// 16 taps per phase of a Kaiser-windowed sinc (beta 5), flat within 0.04 dB up to 0.4 of
// the sample rate. Its phases fall 1/4, 1/2 and 3/4 of the way between two samples; the
// fourth phase is the sample itself.
//
// The filter runs only where it could raise the maximum already held, so a programme
// costs little more than a scan of its samples. The reading does not depend on how the
// audio is cut into blocks.
class VeltraneTruePeakMeter
{
public:
    static constexpr int maxChannels = 2;
    static constexpr int numPhases = 3;
    static constexpr int tapsPerPhase = 16;

    VeltraneTruePeakMeter();

    // Forgets the stored samples and the maximum.
    void reset() noexcept;
    // Forgets the samples kept from earlier blocks: the next block starts a new programme.
    void clearHistory() noexcept;
    // Starts the maximum again from what follows.
    void clearMaximum() noexcept { maximumHeld = 0.0f; }

    // Channels beyond the second are ignored.
    void process (const float* const* channels, int numChannels, int numSamples) noexcept;

    // Linear amplitude, 0 when nothing has been measured since the last clear.
    float maximum() const noexcept { return maximumHeld; }

    using Taps = std::array<std::array<float, tapsPerPhase>, numPhases>;
    const Taps& interpolationTaps() const noexcept { return taps; }

private:
    static constexpr int historyLength = tapsPerPhase - 1;

    void processChannel (int channel, const float* x, int numSamples) noexcept;
    float interpolatedPeak (const float* window, int count) const noexcept;

    Taps taps {};
    float boundGain = 0.0f;
    std::array<std::array<float, historyLength>, maxChannels> history {};
    float maximumHeld = 0.0f;
};
