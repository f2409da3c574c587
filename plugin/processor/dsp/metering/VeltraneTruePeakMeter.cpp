#include "processor/dsp/metering/VeltraneTruePeakMeter.h"

#include "processor/dsp/metering/VeltranePeakScan.h"

#include <juce_audio_basics/juce_audio_basics.h>

#if (defined(__x86_64__) || defined(__i386__)) && (defined(__GNUC__) || defined(__clang__))
 #include <immintrin.h>
 #define VELTRANE_TRUE_PEAK_AVX 1
#endif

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

using VeltranePeakScan::absoluteMaximum;

#if VELTRANE_TRUE_PEAK_AVX
bool cpuHasAvx() noexcept
{
    static const bool has = __builtin_cpu_supports ("avx") != 0;
    return has;
}

// The group's outputs eight at a time: the same products and sums, in the same order,
// as the plain loop (no fused multiply-add), so the two agree bit for bit.
__attribute__ ((target ("avx")))
void interpolateGroupAvx (const float* w, const float* halfTaps, const float* quarterSums,
                          const float* quarterDifferences, float* levels) noexcept
{
    constexpr int pairs = VeltraneTruePeakMeter::tapsPerPhase / 2;
    __m256 half[2], sum[2], difference[2];

    for (int v = 0; v < 2; ++v)
        half[v] = sum[v] = difference[v] = _mm256_setzero_ps();

    for (int k = 0; k < pairs; ++k)
    {
        const __m256 h = _mm256_set1_ps (halfTaps[k]), s = _mm256_set1_ps (quarterSums[k]);
        const __m256 d = _mm256_set1_ps (quarterDifferences[k]);

        for (int v = 0; v < 2; ++v)
        {
            const __m256 near = _mm256_loadu_ps (w + k + 8 * v);
            const __m256 far = _mm256_loadu_ps (w + (2 * pairs - 1 - k) + 8 * v);
            const __m256 pairSum = _mm256_add_ps (near, far);
            half[v] = _mm256_add_ps (half[v], _mm256_mul_ps (h, pairSum));
            sum[v] = _mm256_add_ps (sum[v], _mm256_mul_ps (s, pairSum));
            difference[v] = _mm256_add_ps (difference[v], _mm256_mul_ps (d, _mm256_sub_ps (near, far)));
        }
    }

    const __m256 sign = _mm256_set1_ps (-0.0f), halfOf = _mm256_set1_ps (0.5f);

    for (int v = 0; v < 2; ++v)
    {
        const __m256 quarter = _mm256_mul_ps (halfOf, _mm256_add_ps (_mm256_andnot_ps (sign, sum[v]),
                                                                     _mm256_andnot_ps (sign, difference[v])));
        _mm256_storeu_ps (levels + 8 * v, _mm256_max_ps (_mm256_andnot_ps (sign, half[v]), quarter));
    }
}
#endif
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

            if (std::max (before, groupPeaks[(size_t) g]) * boundGain >= held)
                held = std::max (held, interpolatedPeak (work.data() + first, std::min (groupLength, n - first)));

            before = groupPeaks[(size_t) g];
        }

        std::copy_n (work.data() + n, historyLength, work.data());
    }

    std::copy_n (work.data(), historyLength, kept.begin());
    maximumHeld = held;
    largestSample = samples;
}

// Largest |value| of the phases for the first `count` windows starting at w[0], w[1], ...
// The quarter and three-quarter phases give S = y1 + y3 and D = y1 - y3, and
// max (|y1|, |y3|) = (|S| + |D|) / 2. Always computes a whole group, so that every output is
// the same sum of products however the blocks fall.
float VeltraneTruePeakMeter::interpolatedPeak (const float* w, int count) const noexcept
{
#if VELTRANE_TRUE_PEAK_AVX
    if (wideVectors && cpuHasAvx())
    {
        static_assert (groupLength == 16, "two vectors of eight");
        std::array<float, groupLength> levels;
        interpolateGroupAvx (w, halfTaps.data(), quarterSums.data(), quarterDifferences.data(), levels.data());
        return *std::max_element (levels.begin(), levels.begin() + count);
    }
#endif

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
