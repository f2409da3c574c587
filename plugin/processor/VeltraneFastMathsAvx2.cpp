#include "VeltraneFastMathsAvx2.h"

#if VELTRANE_FAST_MATHS_AVX2

#include <immintrin.h>

#include <algorithm>
#include <cstdint>

// Every function that uses AVX2 or FMA carries the target itself, so that the rest of
// the plug-in still runs on any x86-64. The FMAs are written out where glibc's FMA
// build contracts them and nowhere else.
#define VELTRANE_AVX2 __attribute__ ((target ("avx2,fma")))

namespace
{
constexpr int lanes = 8;

// Tables and polynomials of the table-driven log2f and exp2f by Szabolcs Nagy,
// Copyright (c) 2017-2018 Arm Limited, MIT licence (third_party/arm-optimized-routines).

// log2: x = 2^k z, z near c_i; log2 x = k + log2 c_i + poly (z / c_i - 1).
constexpr int log2TableBits = 4;
constexpr std::int32_t log2Offset = 0x3f330000;
alignas (32) constexpr double log2InvC[1 << log2TableBits] = {
    0x1.661ec79f8f3bep+0, 0x1.571ed4aaf883dp+0, 0x1.49539f0f010bp+0,  0x1.3c995b0b80385p+0,
    0x1.30d190c8864a5p+0, 0x1.25e227b0b8eap+0,  0x1.1bb4a4a1a343fp+0, 0x1.12358f08ae5bap+0,
    0x1.0953f419900a7p+0, 0x1p+0,               0x1.e608cfd9a47acp-1, 0x1.ca4b31f026aap-1,
    0x1.b2036576afce6p-1, 0x1.9c2d163a1aa2dp-1, 0x1.886e6037841edp-1, 0x1.767dcf5534862p-1,
};
alignas (32) constexpr double log2LogC[1 << log2TableBits] = {
    -0x1.efec65b963019p-2, -0x1.b0b6832d4fca4p-2, -0x1.7418b0a1fb77bp-2, -0x1.39de91a6dcf7bp-2,
    -0x1.01d9bf3f2b631p-2, -0x1.97c1d1b3b7afp-3,  -0x1.2f9e393af3c9fp-3, -0x1.960cbbf788d5cp-4,
    -0x1.a6f9db6475fcep-5, 0x0p+0,                0x1.338ca9f24f53dp-4,  0x1.476a9543891bap-3,
    0x1.e840b4ac4e4d2p-3,  0x1.40645f0c6651cp-2,  0x1.88e9c2c1b9ff8p-2,  0x1.ce0a44eb17bccp-2,
};
constexpr double log2Poly[4] = { -0x1.712b6f70a7e4dp-2, 0x1.ecabf496832ep-2, -0x1.715479ffae3dep-1,
                                 0x1.715475f35c8b8p0 };

// exp2: x = k/32 + r; 2^x = 2^(k/32) 2^r, table[i] = bits of 2^(i/32) minus i << 47.
constexpr int exp2TableBits = 5;
alignas (32) constexpr std::uint64_t exp2Table[1 << exp2TableBits] = {
    0x3ff0000000000000, 0x3fefd9b0d3158574, 0x3fefb5586cf9890f, 0x3fef9301d0125b51,
    0x3fef72b83c7d517b, 0x3fef54873168b9aa, 0x3fef387a6e756238, 0x3fef1e9df51fdee1,
    0x3fef06fe0a31b715, 0x3feef1a7373aa9cb, 0x3feedea64c123422, 0x3feece086061892d,
    0x3feebfdad5362a27, 0x3feeb42b569d4f82, 0x3feeab07dd485429, 0x3feea47eb03a5585,
    0x3feea09e667f3bcd, 0x3fee9f75e8ec5f74, 0x3feea11473eb0187, 0x3feea589994cce13,
    0x3feeace5422aa0db, 0x3feeb737b0cdc5e5, 0x3feec49182a3f090, 0x3feed503b23e255d,
    0x3feee89f995ad3ad, 0x3feeff76f2fb5e47, 0x3fef199bdd85529c, 0x3fef3720dcef9069,
    0x3fef5818dcfba487, 0x3fef7c97337b9b5f, 0x3fefa4afa2a490da, 0x3fefd0765b6e4540,
};
constexpr double exp2Poly[3] = { 0x1.c6af84b912394p-5, 0x1.ebfce50fac4f3p-3, 0x1.62e42ff0c52d6p-1 };
constexpr double exp2Shift = 0x1.8p+52 / (1 << exp2TableBits);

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

// Runs `eight` over the array; groups it refuses, and the tail, go through `single`.
template <typename Eight, typename Single>
VELTRANE_AVX2 inline void overArray (const float* in, float* out, int count, Eight eight, Single single)
{
    int i = 0;

    for (; i + lanes <= count; i += lanes)
        if (! eight (in + i, out + i))
            for (int j = i; j < i + lanes; ++j)
                out[j] = single (in[j]);

    for (; i < count; ++i)
        out[i] = single (in[i]);
}
} // namespace

VELTRANE_AVX2 void VeltraneFastMathsAvx2::log2 (const float* in, float* out, int count) noexcept
{
    overArray (in, out, count, log2Eight, [] (float x) { return std::log2 (x); });
}

VELTRANE_AVX2 void VeltraneFastMathsAvx2::exp2 (const float* in, float* out, int count) noexcept
{
    overArray (in, out, count, exp2Eight, [] (float x) { return std::exp2 (x); });
}

#endif
