#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

#if defined(__SSE2__) || defined(_M_X64)
 #include <emmintrin.h>
 #define VELTRANE_PEAK_SCAN_SSE2 1
#endif

// Block scans for the meters, four samples at a time where SSE2 is there. A maximum does
// not depend on the order it is taken in, so the vector and the plain loops agree exactly
// (the samples are finite: the processor replaces anything else before the meters).
namespace VeltranePeakScan
{
#if VELTRANE_PEAK_SCAN_SSE2
inline __m128 absolute (__m128 x) noexcept
{
    return _mm_andnot_ps (_mm_set1_ps (-0.0f), x);
}

inline float largestLane (__m128 v) noexcept
{
    v = _mm_max_ps (v, _mm_shuffle_ps (v, v, _MM_SHUFFLE (1, 0, 3, 2)));
    v = _mm_max_ps (v, _mm_shuffle_ps (v, v, _MM_SHUFFLE (2, 3, 0, 1)));
    return _mm_cvtss_f32 (v);
}

inline float smallestLane (__m128 v) noexcept
{
    v = _mm_min_ps (v, _mm_shuffle_ps (v, v, _MM_SHUFFLE (1, 0, 3, 2)));
    v = _mm_min_ps (v, _mm_shuffle_ps (v, v, _MM_SHUFFLE (2, 3, 0, 1)));
    return _mm_cvtss_f32 (v);
}
#endif

// Largest |x[i]| of n samples; `start` when larger (0 for a fresh scan).
inline float absoluteMaximum (const float* x, int n, float start = 0.0f) noexcept
{
    int i = 0;
    float peak = start;

#if VELTRANE_PEAK_SCAN_SSE2
    if (n >= 8)
    {
        __m128 a = _mm_set1_ps (start), b = a;

        for (; i + 8 <= n; i += 8)
        {
            a = _mm_max_ps (a, absolute (_mm_loadu_ps (x + i)));
            b = _mm_max_ps (b, absolute (_mm_loadu_ps (x + i + 4)));
        }

        peak = largestLane (_mm_max_ps (a, b));
    }
#endif

    for (; i < n; ++i)
        peak = std::max (peak, std::abs (x[i]));

    return peak;
}

// Smallest and largest per-frame level max (|left|, |right|) of n frames (right may be
// null for mono): in a block whose smallest level is above a threshold every frame is.
struct LevelRange
{
    float smallest, largest;
};

inline LevelRange levelRange (const float* left, const float* right, int n) noexcept
{
    if (right == nullptr)
        right = left;

    int i = 0;
    float smallest = std::numeric_limits<float>::max(), largest = 0.0f;

#if VELTRANE_PEAK_SCAN_SSE2
    if (n >= 4)
    {
        __m128 low = _mm_set1_ps (smallest), high = _mm_setzero_ps();

        for (; i + 4 <= n; i += 4)
        {
            const __m128 level = _mm_max_ps (absolute (_mm_loadu_ps (left + i)), absolute (_mm_loadu_ps (right + i)));
            low = _mm_min_ps (low, level);
            high = _mm_max_ps (high, level);
        }

        smallest = smallestLane (low);
        largest = largestLane (high);
    }
#endif

    for (; i < n; ++i)
    {
        const float level = std::max (std::abs (left[i]), std::abs (right[i]));
        smallest = std::min (smallest, level);
        largest = std::max (largest, level);
    }

    return { smallest, largest };
}
} // namespace VeltranePeakScan
