#pragma once

// Doubles side by side, one filter section per lane. Each lane's arithmetic is the plain
// double-precision arithmetic of the scalar code, so every lane gives the scalar result
// bit for bit. Include from .cpp files only: the lane types never cross their functions'
// boundaries with other code, so GCC's note about their calling convention does not apply.
#if defined(__GNUC__) && ! defined(__clang__)
 #pragma GCC diagnostic ignored "-Wpsabi"
#endif

typedef double VeltraneLanes4 __attribute__ ((vector_size (32)));
typedef double VeltraneLanes2 __attribute__ ((vector_size (16)));

// Loops over four lanes run as four doubles at once where the CPU has AVX2 (the variant
// is picked when the library loads); elsewhere the same arithmetic runs in halves. Both
// give the same bits.
#if defined(__x86_64__) && defined(__GNUC__) && ! defined(__clang__)
 #define VELTRANE_LANE_VARIANTS __attribute__ ((target_clones ("avx2", "default"), flatten))
#else
 #define VELTRANE_LANE_VARIANTS
#endif
