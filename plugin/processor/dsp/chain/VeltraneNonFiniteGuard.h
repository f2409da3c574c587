#pragma once

#include <cstdint>
#include <cstring>

// Keeps a NaN or an infinity from the host out of the recursive filters, detectors and
// meters: one integer pass over a channel finds any sample whose exponent is all ones,
// and only then are those samples replaced by silence. Finite input is left untouched.
namespace VeltraneNonFiniteGuard
{
inline bool containsNonFinite (const float* samples, int numSamples) noexcept
{
    constexpr std::uint32_t exponentMask = 0x7f800000u;
    std::uint32_t found = 0;

    for (int i = 0; i < numSamples; ++i)
    {
        std::uint32_t bits;
        std::memcpy (&bits, samples + i, sizeof (bits));
        found |= (std::uint32_t) ((bits & exponentMask) == exponentMask);
    }

    return found != 0;
}

// Returns whether anything was replaced.
inline bool replaceNonFinite (float* samples, int numSamples) noexcept
{
    if (! containsNonFinite (samples, numSamples))
        return false;

    for (int i = 0; i < numSamples; ++i)
        if (containsNonFinite (samples + i, 1))
            samples[i] = 0.0f;

    return true;
}
} // namespace VeltraneNonFiniteGuard
