#pragma once

#include <cmath> // defines __GLIBC__ where the library is glibc

// The eight-lane kernels exist where the system library is glibc on x86-64 and the
// compiler can target AVX2 in single functions; they reproduce glibc's log2f and exp2f
// as glibc computes them on processors with FMA.
#if (defined(__x86_64__) || defined(_M_X64)) && defined(__GLIBC__) && (defined(__GNUC__) || defined(__clang__))
 #define VELTRANE_FAST_MATHS_AVX2 1
#else
 #define VELTRANE_FAST_MATHS_AVX2 0
#endif

#if VELTRANE_FAST_MATHS_AVX2
namespace VeltraneFastMathsAvx2
{
// Run only where the processor has AVX2 and FMA.
void log2 (const float* in, float* out, int count) noexcept;
void exp2 (const float* in, float* out, int count) noexcept;
} // namespace VeltraneFastMathsAvx2
#endif
