#include "processor/dsp/maths/VeltraneFastMaths.h"
#include "processor/dsp/maths/VeltraneFastMathsKernels.h"

#include <cmath>

namespace
{
using Path = VeltraneFastMaths::Path;
using ArrayFunction = void (*) (const float*, float*, int) noexcept;

void portableLog2 (const float* in, float* out, int count) noexcept
{
    for (int i = 0; i < count; ++i)
        out[i] = std::log2 (in[i]);
}

void portableExp2 (const float* in, float* out, int count) noexcept
{
    for (int i = 0; i < count; ++i)
        out[i] = std::exp2 (in[i]);
}

// The widest path here, decided once when the library loads so that the audio thread
// only reads it.
Path widestPath() noexcept
{
#if VELTRANE_FAST_MATHS_X86
    __builtin_cpu_init(); // may run before libgcc's own initialiser

    if (__builtin_cpu_supports ("avx512f"))
        return Path::avx512;

    if (__builtin_cpu_supports ("avx2") && __builtin_cpu_supports ("fma"))
        return Path::avx2;
#endif
    return Path::portable;
}

const Path widest = widestPath();

int widthOf (Path path) noexcept
{
    return path == Path::avx512 ? 2 : path == Path::avx2 ? 1 : 0;
}

Path pathToRun (Path path) noexcept
{
    return path == Path::automatic || widthOf (path) > widthOf (widest) ? widest : path;
}

ArrayFunction choose (Path path, ArrayFunction portable, [[maybe_unused]] ArrayFunction avx2,
                      [[maybe_unused]] ArrayFunction avx512) noexcept
{
    const auto run = pathToRun (path);
    return run == Path::avx512 ? avx512 : run == Path::avx2 ? avx2 : portable;
}
} // namespace

bool VeltraneFastMaths::pathAvailable (Path path) noexcept
{
    return widthOf (path) <= widthOf (widest);
}

#if VELTRANE_FAST_MATHS_X86
 #define VELTRANE_KERNELS(name) VeltraneFastMathsAvx2::name, VeltraneFastMathsAvx512::name
#else
 #define VELTRANE_KERNELS(name) nullptr, nullptr
#endif

void VeltraneFastMaths::log2 (const float* in, float* out, int count, Path path) noexcept
{
    choose (path, portableLog2, VELTRANE_KERNELS (log2)) (in, out, count);
}

void VeltraneFastMaths::exp2 (const float* in, float* out, int count, Path path) noexcept
{
    choose (path, portableExp2, VELTRANE_KERNELS (exp2)) (in, out, count);
}
