#include "VeltraneTruePeakMeter.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <algorithm>
#include <cmath>

namespace
{
constexpr int tapsPerPhase = VeltraneTruePeakMeter::tapsPerPhase;
constexpr int historyLength = tapsPerPhase - 1;
constexpr int chunkLength = 256;
// Outputs bounded and, where needed, interpolated together.
constexpr int groupLength = 16;
constexpr double kaiserBeta = 5.0;

// Modified Bessel function of the first kind, order 0, by its power series.
double besselI0 (double x) noexcept
{
    double sum = 1.0, term = 1.0;
    const double q = 0.25 * x * x;

    for (int k = 1; k < 50; ++k)
    {
        term *= q / ((double) k * k);
        sum += term;
    }

    return sum;
}

// The point lies `offset` of the way from sample tapsPerPhase / 2 - 1 of the window to the next.
std::array<float, tapsPerPhase> interpolationPhase (double offset) noexcept
{
    const double pi = juce::MathConstants<double>::pi;
    const double halfSpan = tapsPerPhase / 2;
    std::array<float, tapsPerPhase> phase {};

    for (int k = 0; k < tapsPerPhase; ++k)
    {
        const double t = k - (halfSpan - 1.0) - offset;
        const double r = t / halfSpan;
        const double window = besselI0 (kaiserBeta * std::sqrt (std::max (0.0, 1.0 - r * r))) / besselI0 (kaiserBeta);
        phase[(size_t) k] = (float) (std::sin (pi * t) / (pi * t) * window);
    }

    return phase;
}

float absoluteMaximum (const float* x, int n) noexcept
{
    const auto range = juce::FloatVectorOperations::findMinAndMax (x, n);
    return std::max (-range.getStart(), range.getEnd());
}
} // namespace

VeltraneTruePeakMeter::VeltraneTruePeakMeter()
{
    float largestSum = 0.0f;

    for (int p = 0; p < numPhases; ++p)
    {
        taps[(size_t) p] = interpolationPhase ((p + 1) / 4.0);
        float sum = 0.0f;

        for (float tap : taps[(size_t) p])
            sum += std::abs (tap);

        largestSum = std::max (largestSum, sum);
    }

    // No interpolated value exceeds the largest |sample| of its window times the largest
    // absolute tap sum; the margin covers the rounding of the products and their sum.
    boundGain = largestSum * 1.0001f;
}

void VeltraneTruePeakMeter::reset() noexcept
{
    clearHistory();
    clearMaximum();
}

void VeltraneTruePeakMeter::clearHistory() noexcept
{
    for (auto& kept : history)
        kept.fill (0.0f);
}

void VeltraneTruePeakMeter::process (const float* const* channels, int numChannels, int numSamples) noexcept
{
    if (numSamples <= 0)
        return;

    for (int ch = 0; ch < std::min (numChannels, maxChannels); ++ch)
        processChannel (ch, channels[ch], numSamples);
}

void VeltraneTruePeakMeter::processChannel (int channel, const float* x, int numSamples) noexcept
{
    // The kept samples, then a chunk of the block, then zeros that fill the last group.
    std::array<float, historyLength + chunkLength + groupLength> work;
    auto& kept = history[(size_t) channel];
    std::copy (kept.begin(), kept.end(), work.begin());
    float held = maximumHeld;

    for (int start = 0; start < numSamples; start += chunkLength)
    {
        const int n = std::min (chunkLength, numSamples - start);
        float* const fresh = work.data() + historyLength;
        std::copy_n (x + start, n, fresh);
        std::fill_n (fresh + n, groupLength, 0.0f);
        held = std::max (held, absoluteMaximum (fresh, n));

        // Output i interpolates between work[i + 7] and work[i + 8].
        for (int first = 0; first < n; first += groupLength)
        {
            const int count = std::min (groupLength, n - first);
            const float* w = work.data() + first;

            if (absoluteMaximum (w, count + historyLength) * boundGain >= held)
                held = std::max (held, interpolatedPeak (w, count));
        }

        std::copy_n (work.data() + n, historyLength, work.data());
    }

    std::copy_n (work.data(), historyLength, kept.begin());
    maximumHeld = held;
}

// Largest |value| of the phases for the first `count` windows starting at w[0], w[1], ...
// Always computes a whole group, so that every output is the same sum of products however
// the blocks fall.
float VeltraneTruePeakMeter::interpolatedPeak (const float* w, int count) const noexcept
{
    float peak = 0.0f;

    for (const auto& phase : taps)
    {
        std::array<float, groupLength> sums {};

        for (int k = 0; k < tapsPerPhase; ++k)
            for (int i = 0; i < groupLength; ++i)
                sums[(size_t) i] += phase[(size_t) k] * w[i + k];

        for (int i = 0; i < count; ++i)
            peak = std::max (peak, std::abs (sums[(size_t) i]));
    }

    return peak;
}
