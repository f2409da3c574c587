#include "VeltraneFastMaths.h"
#include "VeltraneFastMathsAvx2.h"

#include <cmath>

namespace
{
#if VELTRANE_FAST_MATHS_AVX2
bool processorHasAvx2AndFma() noexcept
{
    __builtin_cpu_init(); // may run before libgcc's own initialiser
    return __builtin_cpu_supports ("avx2") && __builtin_cpu_supports ("fma");
}

// Decided once when the library loads, so that the audio thread only reads a flag.
const bool vectorPath = processorHasAvx2AndFma();
#else
constexpr bool vectorPath = false;
#endif

[[maybe_unused]] bool useVector (VeltraneFastMaths::Path path) noexcept
{
    return vectorPath && path != VeltraneFastMaths::Path::portable;
}
} // namespace

bool VeltraneFastMaths::vectorPathAvailable() noexcept
{
    return vectorPath;
}

void VeltraneFastMaths::log2 (const float* in, float* out, int count, Path path) noexcept
{
#if VELTRANE_FAST_MATHS_AVX2
    if (useVector (path))
    {
        VeltraneFastMathsAvx2::log2 (in, out, count);
        return;
    }
#endif

    for (int i = 0; i < count; ++i)
        out[i] = std::log2 (in[i]);
}

void VeltraneFastMaths::exp2 (const float* in, float* out, int count, Path path) noexcept
{
#if VELTRANE_FAST_MATHS_AVX2
    if (useVector (path))
    {
        VeltraneFastMathsAvx2::exp2 (in, out, count);
        return;
    }
#endif

    for (int i = 0; i < count; ++i)
        out[i] = std::exp2 (in[i]);
}
