#include "processor/dsp/maths/VeltraneFastMathsKernels.h"

#if VELTRANE_FAST_MATHS_X86

#include <immintrin.h>

// Every function that uses AVX2 or FMA carries the target itself, so that the rest of
// the plug-in still runs on any x86-64. The FMAs are written out where glibc's FMA
// build contracts them and nowhere else.
#define VELTRANE_AVX2 __attribute__ ((target ("avx2,fma")))

namespace
{
using namespace VeltraneFastMathsKernels;

VELTRANE_AVX2 __m128 log2Four (__m128 zf, __m128i i, __m128i k)
{
    const __m256d one = _mm256_set1_pd (1.0);
    const __m256d invc = _mm256_i32gather_pd (log2InvC, i, 8);
    const __m256d logc = _mm256_i32gather_pd (log2LogC, i, 8);
    const __m256d z = _mm256_cvtps_pd (zf);

    const __m256d r = _mm256_fmsub_pd (z, invc, one);
    const __m256d y0 = _mm256_add_pd (logc, _mm256_cvtepi32_pd (k));
    const __m256d r2 = _mm256_mul_pd (r, r);
    __m256d y = _mm256_fmadd_pd (_mm256_set1_pd (log2Poly[1]), r, _mm256_set1_pd (log2Poly[2]));
    y = _mm256_fmadd_pd (_mm256_set1_pd (log2Poly[0]), r2, y);
    const __m256d p = _mm256_fmadd_pd (_mm256_set1_pd (log2Poly[3]), r, y0);
    y = _mm256_fmadd_pd (y, r2, p);
    return _mm256_cvtpd_ps (y);
}

// Eight results, or false when a lane is zero, negative, subnormal, infinite or NaN.
VELTRANE_AVX2 bool log2Eight (const float* in, float* out)
{
    const __m256i ix = _mm256_loadu_si256 ((const __m256i*) in);
    const __m256i special = _mm256_or_si256 (_mm256_cmpgt_epi32 (_mm256_set1_epi32 (0x00800000), ix),
                                             _mm256_cmpgt_epi32 (ix, _mm256_set1_epi32 (0x7f7fffff)));

    if (! _mm256_testz_si256 (special, special))
        return false;

    const __m256i tmp = _mm256_sub_epi32 (ix, _mm256_set1_epi32 (log2Offset));
    const __m256i i = _mm256_and_si256 (_mm256_srli_epi32 (tmp, 23 - log2TableBits),
                                        _mm256_set1_epi32 ((1 << log2TableBits) - 1));
    const __m256i top = _mm256_and_si256 (tmp, _mm256_set1_epi32 ((std::int32_t) 0xff800000u));
    const __m256 z = _mm256_castsi256_ps (_mm256_sub_epi32 (ix, top));
    const __m256i k = _mm256_srai_epi32 (tmp, 23);

    const __m128 low = log2Four (_mm256_castps256_ps128 (z), _mm256_castsi256_si128 (i), _mm256_castsi256_si128 (k));
    const __m128 high = log2Four (_mm256_extractf128_ps (z, 1), _mm256_extracti128_si256 (i, 1),
                                  _mm256_extracti128_si256 (k, 1));
    _mm256_storeu_ps (out, _mm256_set_m128 (high, low));
    return true;
}

VELTRANE_AVX2 __m128 exp2Four (__m128 x)
{
    const __m256d shift = _mm256_set1_pd (exp2Shift);
    const __m256d xd = _mm256_cvtps_pd (x);
    __m256d kd = _mm256_add_pd (xd, shift);
    const __m256i ki = _mm256_castpd_si256 (kd);
    kd = _mm256_sub_pd (kd, shift);
    const __m256d r = _mm256_sub_pd (xd, kd);

    const __m256i index = _mm256_and_si256 (ki, _mm256_set1_epi64x ((1 << exp2TableBits) - 1));
    __m256i t = _mm256_i64gather_epi64 ((const long long*) exp2Table, index, 8);
    t = _mm256_add_epi64 (t, _mm256_slli_epi64 (ki, 52 - exp2TableBits));
    const __m256d s = _mm256_castsi256_pd (t);

    const __m256d z = _mm256_fmadd_pd (_mm256_set1_pd (exp2Poly[0]), r, _mm256_set1_pd (exp2Poly[1]));
    const __m256d r2 = _mm256_mul_pd (r, r);
    __m256d y = _mm256_fmadd_pd (_mm256_set1_pd (exp2Poly[2]), r, _mm256_set1_pd (1.0));
    y = _mm256_fmadd_pd (z, r2, y);
    y = _mm256_mul_pd (y, s);
    return _mm256_cvtpd_ps (y);
}

// Eight results, or false when a lane has |x| >= 128 or is NaN.
VELTRANE_AVX2 bool exp2Eight (const float* in, float* out)
{
    const __m256 x = _mm256_loadu_ps (in);
    const __m256i magnitude = _mm256_and_si256 (_mm256_castps_si256 (x), _mm256_set1_epi32 (0x7fffffff));
    const __m256i special = _mm256_cmpgt_epi32 (magnitude, _mm256_set1_epi32 (0x42ffffff));

    if (! _mm256_testz_si256 (special, special))
        return false;

    const __m128 low = exp2Four (_mm256_castps256_ps128 (x));
    const __m128 high = exp2Four (_mm256_extractf128_ps (x, 1));
    _mm256_storeu_ps (out, _mm256_set_m128 (high, low));
    return true;
}

} // namespace

VELTRANE_AVX2 void VeltraneFastMathsAvx2::log2 (const float* in, float* out, int count) noexcept
{
    overArray<8> (in, out, count, log2Eight, [] (float x) { return std::log2 (x); },
                  [] (const float* tailIn, float* tailOut, int n)
                  {
                      for (int i = 0; i < n; ++i)
                          tailOut[i] = std::log2 (tailIn[i]);
                  });
}

VELTRANE_AVX2 void VeltraneFastMathsAvx2::exp2 (const float* in, float* out, int count) noexcept
{
    overArray<8> (in, out, count, exp2Eight, [] (float x) { return std::exp2 (x); },
                  [] (const float* tailIn, float* tailOut, int n)
                  {
                      for (int i = 0; i < n; ++i)
                          tailOut[i] = std::exp2 (tailIn[i]);
                  });
}

#endif
