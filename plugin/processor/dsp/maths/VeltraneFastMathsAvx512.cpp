#include "processor/dsp/maths/VeltraneFastMathsKernels.h"

#if VELTRANE_FAST_MATHS_X86

#include <immintrin.h>

// Sixteen lanes, the tables held in registers and looked up by two-register permutes.
// As in the AVX2 kernels, the FMAs are where glibc's FMA build contracts and nowhere else.
#define VELTRANE_AVX512 __attribute__ ((target ("avx512f,avx2,fma")))

namespace
{
using namespace VeltraneFastMathsKernels;

VELTRANE_AVX512 __m512 joined (__m256 low, __m256 high)
{
    const __m512d wide = _mm512_castps_pd (_mm512_castps256_ps512 (low));
    return _mm512_castpd_ps (_mm512_insertf64x4 (wide, _mm256_castps_pd (high), 1));
}

VELTRANE_AVX512 __m256 highHalf (__m512 v)
{
    return _mm256_castpd_ps (_mm512_extractf64x4_pd (_mm512_castps_pd (v), 1));
}

VELTRANE_AVX512 __m256 log2Eight (__m256 zf, __m256i i, __m256i k)
{
    const __m512i index = _mm512_cvtepu32_epi64 (i);
    const __m512d invc = _mm512_permutex2var_pd (_mm512_load_pd (log2InvC), index, _mm512_load_pd (log2InvC + 8));
    const __m512d logc = _mm512_permutex2var_pd (_mm512_load_pd (log2LogC), index, _mm512_load_pd (log2LogC + 8));
    const __m512d z = _mm512_cvtps_pd (zf);

    const __m512d r = _mm512_fmsub_pd (z, invc, _mm512_set1_pd (1.0));
    const __m512d y0 = _mm512_add_pd (logc, _mm512_cvtepi32_pd (k));
    const __m512d r2 = _mm512_mul_pd (r, r);
    __m512d y = _mm512_fmadd_pd (_mm512_set1_pd (log2Poly[1]), r, _mm512_set1_pd (log2Poly[2]));
    y = _mm512_fmadd_pd (_mm512_set1_pd (log2Poly[0]), r2, y);
    const __m512d p = _mm512_fmadd_pd (_mm512_set1_pd (log2Poly[3]), r, y0);
    y = _mm512_fmadd_pd (y, r2, p);
    return _mm512_cvtpd_ps (y);
}

// Sixteen results, or false when a lane is zero, negative, subnormal, infinite or NaN.
VELTRANE_AVX512 bool log2Sixteen (const float* in, float* out)
{
    const __m512i ix = _mm512_loadu_si512 (in);
    const __mmask16 special = _mm512_cmplt_epi32_mask (ix, _mm512_set1_epi32 (0x00800000))
                            | _mm512_cmpgt_epi32_mask (ix, _mm512_set1_epi32 (0x7f7fffff));

    if (special != 0)
        return false;

    const __m512i tmp = _mm512_sub_epi32 (ix, _mm512_set1_epi32 (log2Offset));
    const __m512i i = _mm512_and_si512 (_mm512_srli_epi32 (tmp, 23 - log2TableBits),
                                        _mm512_set1_epi32 ((1 << log2TableBits) - 1));
    const __m512i top = _mm512_and_si512 (tmp, _mm512_set1_epi32 ((std::int32_t) 0xff800000u));
    const __m512 z = _mm512_castsi512_ps (_mm512_sub_epi32 (ix, top));
    const __m512i k = _mm512_srai_epi32 (tmp, 23);

    const __m256 low = log2Eight (_mm512_castps512_ps256 (z), _mm512_castsi512_si256 (i), _mm512_castsi512_si256 (k));
    const __m256 high = log2Eight (highHalf (z), _mm512_extracti64x4_epi64 (i, 1), _mm512_extracti64x4_epi64 (k, 1));
    _mm512_storeu_ps (out, joined (low, high));
    return true;
}

VELTRANE_AVX512 __m256 exp2Eight (__m256 x)
{
    const __m512d shift = _mm512_set1_pd (exp2Shift);
    const __m512d xd = _mm512_cvtps_pd (x);
    __m512d kd = _mm512_add_pd (xd, shift);
    const __m512i ki = _mm512_castpd_si512 (kd);
    kd = _mm512_sub_pd (kd, shift);
    const __m512d r = _mm512_sub_pd (xd, kd);

    // 32 entries: two permutes over 16 each, the fifth index bit picks between them.
    const auto* table = (const long long*) exp2Table;
    const __m512i first = _mm512_permutex2var_epi64 (_mm512_load_si512 (table), ki, _mm512_load_si512 (table + 8));
    const __m512i second = _mm512_permutex2var_epi64 (_mm512_load_si512 (table + 16), ki, _mm512_load_si512 (table + 24));
    const __mmask8 upper = _mm512_test_epi64_mask (ki, _mm512_set1_epi64 (16));
    __m512i t = _mm512_mask_blend_epi64 (upper, first, second);
    t = _mm512_add_epi64 (t, _mm512_slli_epi64 (ki, 52 - exp2TableBits));
    const __m512d s = _mm512_castsi512_pd (t);

    const __m512d z = _mm512_fmadd_pd (_mm512_set1_pd (exp2Poly[0]), r, _mm512_set1_pd (exp2Poly[1]));
    const __m512d r2 = _mm512_mul_pd (r, r);
    __m512d y = _mm512_fmadd_pd (_mm512_set1_pd (exp2Poly[2]), r, _mm512_set1_pd (1.0));
    y = _mm512_fmadd_pd (z, r2, y);
    y = _mm512_mul_pd (y, s);
    return _mm512_cvtpd_ps (y);
}

// Sixteen results, or false when a lane has |x| >= 128 or is NaN.
VELTRANE_AVX512 bool exp2Sixteen (const float* in, float* out)
{
    const __m512 x = _mm512_loadu_ps (in);
    const __m512i magnitude = _mm512_and_si512 (_mm512_castps_si512 (x), _mm512_set1_epi32 (0x7fffffff));

    if (_mm512_cmpgt_epi32_mask (magnitude, _mm512_set1_epi32 (0x42ffffff)) != 0)
        return false;

    const __m256 low = exp2Eight (_mm512_castps512_ps256 (x));
    const __m256 high = exp2Eight (highHalf (x));
    _mm512_storeu_ps (out, joined (low, high));
    return true;
}
} // namespace

// Tails of up to fifteen go through the eight-lane kernels.
VELTRANE_AVX512 void VeltraneFastMathsAvx512::log2 (const float* in, float* out, int count) noexcept
{
    overArray<16> (in, out, count, log2Sixteen, [] (float x) { return std::log2 (x); }, VeltraneFastMathsAvx2::log2);
}

VELTRANE_AVX512 void VeltraneFastMathsAvx512::exp2 (const float* in, float* out, int count) noexcept
{
    overArray<16> (in, out, count, exp2Sixteen, [] (float x) { return std::exp2 (x); }, VeltraneFastMathsAvx2::exp2);
}

#endif
