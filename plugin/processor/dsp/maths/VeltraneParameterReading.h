#pragma once

#include <algorithm>
#include <cmath>

// How the audio thread reads raw parameter values.
namespace VeltraneParameterReading
{
// A switch is on at 0.5 and above.
inline bool isOn (float raw) noexcept
{
    return raw >= 0.5f;
}

// A choice index is the raw value rounded to nearest (halves to even), clamped to the list.
inline int choiceIndex (float raw, int numChoices) noexcept
{
    if (! (raw == raw)) // not a number
        return 0;

    const auto rounded = std::nearbyint ((double) raw); // default rounding mode: halves to even
    return (int) std::clamp (rounded, 0.0, (double) std::max (0, numChoices - 1));
}
} // namespace VeltraneParameterReading
