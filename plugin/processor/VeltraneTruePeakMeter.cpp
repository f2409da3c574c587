#include "VeltraneTruePeakMeter.h"

#include "VeltranePeakScan.h"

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
// Pair index of the two samples around the interpolated point.
constexpr int centre = VeltraneTruePeakMeter::tapsPerPhase / 2 - 1;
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

using VeltranePeakScan::absoluteMaximum;
} // namespace

VeltraneTruePeakMeter::VeltraneTruePeakMeter()
{
    const auto half = interpolationPhase (0.5);
    const auto quarter = interpolationPhase (0.25);
    float halfSum = 0.0f, quarterSum = 0.0f;

    for (int k = 0; k < numPairs; ++k)
    {
        const auto near = (size_t) k, far = (size_t) (tapsPerPhase - 1 - k);
        halfTaps[near] = half[near];
        quarterSums[near] = quarter[near] + quarter[far];
        quarterDifferences[near] = quarter[near] - quarter[far];
        halfSum += std::abs (half[near]) + std::abs (half[far]);
        quarterSum += std::abs (quarter[near]) + std::abs (quarter[far]);
    }

    // No interpolated value exceeds the largest |sample| of its window times the largest
    // absolute tap sum; the margin covers the rounding of the products and their sums.
    boundGain = std::max (halfSum, quarterSum) * 1.0001f;

    for (int k = 0; k < centre; ++k)
    {
        halfRest += 2.0f * std::abs (halfTaps[(size_t) k]);
        quarterRest += std::abs (quarterSums[(size_t) k]) + std::abs (quarterDifferences[(size_t) k]);
    }

    // Margin for the rounding of the interpolation's 16 products and sums.
    halfRest += 1.0e-5f;
    quarterRest += 1.0e-5f;
}

void VeltraneTruePeakMeter::reset() noexcept
{
    clearHistory();
    clearMaxima();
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
    std::array<float, chunkLength / groupLength> groupPeaks;
    auto& kept = history[(size_t) channel];
    std::copy (kept.begin(), kept.end(), work.begin());
    float held = maximumHeld, samples = largestSample;

    for (int start = 0; start < numSamples; start += chunkLength)
    {
        const int n = std::min (chunkLength, numSamples - start);
        float* const fresh = work.data() + historyLength;
        std::copy_n (x + start, n, fresh);
        std::fill_n (fresh + n, groupLength, 0.0f);

        const int numGroups = (n + groupLength - 1) / groupLength;

        for (int g = 0; g < numGroups; ++g)
            groupPeaks[(size_t) g] = absoluteMaximum (fresh + g * groupLength, std::min (groupLength, n - g * groupLength));

        const float chunkPeak = *std::max_element (groupPeaks.begin(), groupPeaks.begin() + numGroups);
        samples = std::max (samples, chunkPeak);
        held = std::max (held, chunkPeak);

        // Output i interpolates between work[i + 7] and work[i + 8]. The windows of a group
        // lie within that group and the one before it (or the kept samples).
        float before = absoluteMaximum (work.data(), historyLength);

        for (int g = 0; g < numGroups; ++g)
        {
            const int first = g * groupLength;

            const float nearPeak = std::max (before, groupPeaks[(size_t) g]);

            if (nearPeak * boundGain >= held && couldExceed (work.data() + first, nearPeak, held))
                held = std::max (held, interpolatedPeak (work.data() + first, std::min (groupLength, n - first)));

            before = groupPeaks[(size_t) g];
        }

        std::copy_n (work.data() + n, historyLength, work.data());
    }

    std::copy_n (work.data(), historyLength, kept.begin());
    maximumHeld = held;
    largestSample = samples;
}

// Whether any of a group's outputs could reach `held`. With S and D the sum and the
// difference of the two samples around an output, the half-way phase is h S plus the
// other pairs, the larger quarter phase (|s S| + |d D|) / 2 plus the other pairs; the
// other pairs give at most nearPeak times the absolute sum of their taps.
bool VeltraneTruePeakMeter::couldExceed (const float* w, float nearPeak, float held) const noexcept
{
    const float h = halfTaps[(size_t) centre], s = quarterSums[(size_t) centre], d = quarterDifferences[(size_t) centre];
    const float restOfHalf = nearPeak * halfRest, restOfQuarter = nearPeak * quarterRest;
    const float threshold = held / 1.001f;
    int exceeds = 0;

    for (int i = 0; i < groupLength; ++i)
    {
        const float a = w[i + centre], b = w[i + centre + 1];
        const float sum = a + b, difference = a - b;
        const float half = std::abs (h * sum) + restOfHalf;
        const float quarter = 0.5f * (std::abs (s * sum) + std::abs (d * difference)) + restOfQuarter;
        exceeds |= (half >= threshold) | (quarter >= threshold);
    }

    return exceeds != 0;
}

// Largest |value| of the phases for the first `count` windows starting at w[0], w[1], ...
// The quarter and three-quarter phases give S = y1 + y3 and D = y1 - y3, and
// max (|y1|, |y3|) = (|S| + |D|) / 2. Always computes a whole group, so that every output is
// the same sum of products however the blocks fall.
float VeltraneTruePeakMeter::interpolatedPeak (const float* w, int count) const noexcept
{
    std::array<float, groupLength> halfWay {}, sum {}, difference {};

    for (int k = 0; k < numPairs; ++k)
    {
        const float* near = w + k;
        const float* far = w + (tapsPerPhase - 1 - k);
        const float h = halfTaps[(size_t) k], s = quarterSums[(size_t) k], d = quarterDifferences[(size_t) k];

        for (int i = 0; i < groupLength; ++i)
        {
            const float pairSum = near[i] + far[i];
            const auto lane = (size_t) i;
            halfWay[lane] += h * pairSum;
            sum[lane] += s * pairSum;
            difference[lane] += d * (near[i] - far[i]);
        }
    }

    float peak = 0.0f;

    for (size_t i = 0; i < (size_t) count; ++i)
        peak = std::max ({ peak, std::abs (halfWay[i]), 0.5f * (std::abs (sum[i]) + std::abs (difference[i])) });

    return peak;
}
