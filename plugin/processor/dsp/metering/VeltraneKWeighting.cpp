#include "processor/dsp/metering/VeltraneKWeighting.h"

#include "processor/dsp/filters/VeltraneBiquadDesign.h"

#include <cmath>

#if defined(__SSE2__) || defined(_M_X64)
 #include <emmintrin.h>
 #define VELTRANE_K_WEIGHTING_SSE2 1
#endif

namespace
{
// Both sections are the bilinear transforms of the analog prototypes whose transforms at
// 48 kHz are the standard's published coefficients (to the last digit given), so that any
// rate gets the same curve. The shelf's mid gain lies a hair below the geometric mean of
// 1 and its high gain.
VeltraneBiquadDesign::Coefficients shelfDesign (double sampleRate) noexcept
{
    const double k = std::tan (VeltraneBiquadDesign::pi * 1681.974450955533 / sampleRate);
    const double q = 0.7071752369554196;
    const double high = std::pow (10.0, 3.999843853973347 / 20.0);
    const double mid = std::pow (high, 0.4996667741545416);
    return { high + mid * k / q + k * k, 2.0 * (k * k - high), high - mid * k / q + k * k,
             1.0 + k / q + k * k, 2.0 * (k * k - 1.0), 1.0 - k / q + k * k };
}

// The high-pass keeps the standard's numerator 1, -2, 1: its pass band lies 0.035 dB
// above unity, which the standard's -0.691 dB offset assumes.
VeltraneBiquadDesign::Coefficients highPassDesign (double sampleRate) noexcept
{
    const double k = std::tan (VeltraneBiquadDesign::pi * 38.13547087602444 / sampleRate);
    const double q = 0.5003270373238773;
    const double a0 = 1.0 + k / q + k * k;
    return { a0, -2.0 * a0, a0, a0, 2.0 * (k * k - 1.0), 1.0 - k / q + k * k };
}

#if VELTRANE_K_WEIGHTING_SSE2
struct SectionRegisters
{
    __m128d b0, b1, b2, a1, a2;
};

// y = (((b0 x + b1 x1) + b2 x2) - a2 y2) - a1 y1: only the last product and difference
// wait for the previous output.
inline __m128d step (const SectionRegisters& c, __m128d x, __m128d& x1, __m128d& x2, __m128d& y1, __m128d& y2) noexcept
{
    const __m128d feed = _mm_sub_pd (_mm_add_pd (_mm_add_pd (_mm_mul_pd (c.b0, x), _mm_mul_pd (c.b1, x1)),
                                                 _mm_mul_pd (c.b2, x2)),
                                     _mm_mul_pd (c.a2, y2));
    const __m128d y = _mm_sub_pd (feed, _mm_mul_pd (c.a1, y1));
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return y;
}
#endif
} // namespace

void VeltraneKWeighting::prepare (double sampleRate) noexcept
{
    sampleRate = sampleRate > 1.0 ? sampleRate : 1.0;

    for (auto [section, c] : { std::pair { &highPass, highPassDesign (sampleRate) },
                               std::pair { &shelf, shelfDesign (sampleRate) } })
        *section = { c[0] / c[3], c[1] / c[3], c[2] / c[3], c[4] / c[3], c[5] / c[3] };

    reset();
}

void VeltraneKWeighting::reset() noexcept
{
    highPassState = {};
    shelfState = {};
}

void VeltraneKWeighting::accumulate (const float* left, const float* right, int n, double* sums) noexcept
{
#if VELTRANE_K_WEIGHTING_SSE2
    const auto load = [] (const Section& s)
    {
        return SectionRegisters { _mm_set1_pd (s.b0), _mm_set1_pd (s.b1), _mm_set1_pd (s.b2),
                                  _mm_set1_pd (s.a1), _mm_set1_pd (s.a2) };
    };
    const auto hp = load (highPass), sh = load (shelf);
    auto& h = highPassState;
    auto& s = shelfState;
    __m128d hx1 = _mm_load_pd (h.x1.value), hx2 = _mm_load_pd (h.x2.value);
    __m128d hy1 = _mm_load_pd (h.y1.value), hy2 = _mm_load_pd (h.y2.value);
    __m128d sx1 = _mm_load_pd (s.x1.value), sx2 = _mm_load_pd (s.x2.value);
    __m128d sy1 = _mm_load_pd (s.y1.value), sy2 = _mm_load_pd (s.y2.value);
    __m128d total = _mm_loadu_pd (sums);

    for (int i = 0; i < n; ++i)
    {
        const __m128d x = _mm_set_pd (right != nullptr ? (double) right[i] : 0.0, (double) left[i]);
        const __m128d z = step (sh, step (hp, x, hx1, hx2, hy1, hy2), sx1, sx2, sy1, sy2);
        total = _mm_add_pd (total, _mm_mul_pd (z, z));
    }

    _mm_store_pd (h.x1.value, hx1);
    _mm_store_pd (h.x2.value, hx2);
    _mm_store_pd (h.y1.value, hy1);
    _mm_store_pd (h.y2.value, hy2);
    _mm_store_pd (s.x1.value, sx1);
    _mm_store_pd (s.x2.value, sx2);
    _mm_store_pd (s.y1.value, sy1);
    _mm_store_pd (s.y2.value, sy2);
    _mm_storeu_pd (sums, total);
#else
    for (int lane = 0; lane < 2; ++lane)
    {
        const float* x = lane == 0 ? left : right;

        if (x == nullptr)
            continue;

        State h = highPassState, s = shelfState;
        double total = sums[lane];

        const auto step = [lane] (const Section& c, State& st, double in)
        {
            const double y = (((c.b0 * in + c.b1 * st.x1.value[lane]) + c.b2 * st.x2.value[lane]) - c.a2 * st.y2.value[lane])
                           - c.a1 * st.y1.value[lane];
            st.x2.value[lane] = st.x1.value[lane];
            st.x1.value[lane] = in;
            st.y2.value[lane] = st.y1.value[lane];
            st.y1.value[lane] = y;
            return y;
        };

        for (int i = 0; i < n; ++i)
        {
            const double z = step (shelf, s, step (highPass, h, (double) x[i]));
            total += z * z;
        }

        highPassState = h;
        shelfState = s;
        sums[lane] = total;
    }
#endif
}
