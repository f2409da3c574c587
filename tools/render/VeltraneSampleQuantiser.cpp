#include "VeltraneSampleQuantiser.h"

#include <cmath>

VeltraneSampleQuantiser::VeltraneSampleQuantiser (int bits, bool withDither, std::uint64_t seed) noexcept
    : scale (std::ldexp (1.0, bits - 1)),
      largest ((std::int64_t { 1 } << (bits - 1)) - 1),
      smallest (-(std::int64_t { 1 } << (bits - 1))),
      shift (32 - bits),
      dither (withDither),
      state (seed == 0 ? 1 : seed)
{
}

double VeltraneSampleQuantiser::nextUniform() noexcept
{
    // xorshift64*: fast, and the same noise for the same file on every run.
    state ^= state >> 12;
    state ^= state << 25;
    state ^= state >> 27;
    return (double) ((state * 0x2545f4914f6cdd1dull) >> 11) * 0x1.0p-53;
}

void VeltraneSampleQuantiser::convert (const float* source, int* dest, int numSamples) noexcept
{
    for (int i = 0; i < numSamples; ++i)
    {
        double x = (double) source[i] * scale;

        if (dither)
            x += nextUniform() - nextUniform(); // triangular, -1 .. +1 LSB

        std::int64_t q = 0;

        if (x >= (double) largest + 0.5)
        {
            q = largest;
            ++clipped;
        }
        else if (x < (double) smallest - 0.5)
        {
            q = smallest;
            ++clipped;
        }
        else if (std::isfinite (x))
        {
            q = (std::int64_t) std::floor (x + 0.5);
        }

        dest[i] = (int) (std::uint32_t) ((std::uint64_t) q << shift);
    }
}
