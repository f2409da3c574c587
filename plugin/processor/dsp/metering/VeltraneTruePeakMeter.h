#pragma once

#include <array>

// Largest true peak of up to two channels, after ITU-R BS.1770-4 Annex 2: the signal four
// times oversampled, never less than the largest sample. The interpolation is a longer
// filter than the recommendation's 12-tap phases (whose passband ripples by +-0.24 dB):
// 16 taps per phase of a Kaiser-windowed sinc (beta 5), flat within 0.04 dB up to 0.4 of
// the sample rate. Its phases fall 1/4, 1/2 and 3/4 of the way between two samples; the
// fourth phase is the sample itself. The half-way phase is symmetric and the other two
// mirror each other, which halves the multiplications.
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

    // Forgets the stored samples and the maxima.
    void reset() noexcept;
    // Forgets the samples kept from earlier blocks: the next block starts a new programme.
    void clearHistory() noexcept;
    // Starts both maxima again from what follows.
    void clearMaxima() noexcept { maximumHeld = largestSample = 0.0f; }

    // Channels beyond the second are ignored.
    void process (const float* const* channels, int numChannels, int numSamples) noexcept;

    // Linear amplitudes, 0 when nothing has been measured since the last clear: the true
    // peak, and the largest sample.
    float maximum() const noexcept { return maximumHeld; }
    float samplePeak() const noexcept { return largestSample; }

    // Interpolation eight outputs at a time where the processor has AVX (checked at run
    // time); off, the plain loop. Both give the same bits.
    void useWideVectors (bool use) noexcept { wideVectors = use; }

private:
    static constexpr int historyLength = tapsPerPhase - 1;
    static constexpr int numPairs = tapsPerPhase / 2;
    using PairTaps = std::array<float, numPairs>;

    void processChannel (int channel, const float* x, int numSamples) noexcept;
    float interpolatedPeak (const float* window, int count) const noexcept;

    // For the pair of samples k and 15 - k of a window: the half-way phase's tap, and the
    // sum and the difference of the quarter phase's two taps for them.
    PairTaps halfTaps {}, quarterSums {}, quarterDifferences {};
    float boundGain = 0.0f;
    std::array<std::array<float, historyLength>, maxChannels> history {};
    float maximumHeld = 0.0f, largestSample = 0.0f;
    bool wideVectors = true;
};
