#pragma once

// log2 and exp2 over arrays of floats, returning exactly what std::log2 (float) and
// std::exp2 (float) return for every input. Where the system maths library's
// algorithm is known (glibc on x86-64) and the processor has AVX2 and FMA, eight
// inputs are computed at once (sixteen with AVX-512); everywhere else each element goes
// through the system functions. Nothing here allocates, locks or throws.
namespace VeltraneFastMaths
{
enum class Path
{
    automatic, // the widest path the processor and library allow
    portable,  // the system functions, element by element
    avx2,      // eight lanes
    avx512     // sixteen lanes
};

// True where `path` can run here; automatic and portable always can.
bool pathAvailable (Path path) noexcept;

// out[i] = std::log2 (in[i]), out[i] = std::exp2 (in[i]); in and out may be the same array.
// An unavailable path runs as automatic.
void log2 (const float* in, float* out, int count, Path path = Path::automatic) noexcept;
void exp2 (const float* in, float* out, int count, Path path = Path::automatic) noexcept;
} // namespace VeltraneFastMaths
