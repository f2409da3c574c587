#pragma once

#include <cstdint>
#include <cstring>

// Keeps a NaN, an infinity or an absurdly large sample from the host out of the recursive
// filters, detectors and meters: one integer pass over a channel finds any sample whose
// exponent puts it at or beyond 2^16 (+96 dBFS; NaN and infinity included), and only then
// are those samples replaced: NaN and infinity by silence, a finite sample by 2^16 of its
// sign. Squares and sums of the chain stay far inside a float that way, so that nothing
// overflows into a state it cannot leave. Anything below +96 dBFS is left untouched.
namespace VeltraneNonFiniteGuard
{
inline constexpr float largestSample = 65536.0f;

namespace detail
{
constexpr std::uint32_t exponentMask = 0x7f800000u;
constexpr std::uint32_t largeExponent = (127u + 16u) << 23; // 2^16

inline std::uint32_t bitsOf (const float* sample) noexcept
{
    std::uint32_t bits;
    std::memcpy (&bits, sample, sizeof (bits));
    return bits;
}
} // namespace detail

inline bool containsOutOfRange (const float* samples, int numSamples) noexcept
{
    std::uint32_t found = 0;

    for (int i = 0; i < numSamples; ++i)
        found |= (std::uint32_t) ((detail::bitsOf (samples + i) & detail::exponentMask) >= detail::largeExponent);

    return found != 0;
}

// Returns whether anything was replaced.
inline bool guard (float* samples, int numSamples) noexcept
{
    if (! containsOutOfRange (samples, numSamples))
        return false;

    for (int i = 0; i < numSamples; ++i)
    {
        const auto exponent = detail::bitsOf (samples + i) & detail::exponentMask;

        if (exponent == detail::exponentMask)
            samples[i] = 0.0f;
        else if (exponent >= detail::largeExponent)
            samples[i] = samples[i] > 0.0f ? largestSample : -largestSample;
    }

    return true;
}
} // namespace VeltraneNonFiniteGuard
