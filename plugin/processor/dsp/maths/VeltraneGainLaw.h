#pragma once

#include <cmath>

namespace VeltraneGainLaw
{
// Everything at or below this fader value is silence.
inline constexpr float silenceDb = -95.0f;

// Linear factor of a fader value in dB; true silence at or below -95 dB.
inline float faderGain (float db) noexcept
{
    return db <= silenceDb ? 0.0f : std::pow (10.0f, db / 20.0f);
}
} // namespace VeltraneGainLaw
