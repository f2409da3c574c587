#pragma once

#include <array>

// The fader travel law shared by both faders and the fader scales: a piecewise-linear
// map between ten marks. Positions are measured from the top of the travel
// (position = 1 - normalised value).
namespace VeltraneFaderScale
{
inline constexpr int numMarks = 10;

inline constexpr std::array<float, numMarks> position {
    0.0f, 0.12f, 0.255f, 0.36f, 0.465f, 0.578f, 0.695f, 0.81f, 0.922f, 1.0f
};

inline constexpr std::array<float, numMarks> markDb {
    12.0f, 6.0f, 0.0f, -5.0f, -10.0f, -20.0f, -30.0f, -40.0f, -50.0f, -96.0f
};

inline constexpr float minimumDb = -96.0f;
inline constexpr float maximumDb = 12.0f;

// Normalised fader value (0 = bottom, 1 = top) to dB.
float normalisedToDb (float normalised) noexcept;

// dB to normalised fader value; values outside the range give 0 or 1.
float dbToNormalised (float db) noexcept;

// Rounds to 0.1 dB (halves away from zero) and clamps into [start, end].
float snapDb (float start, float end, float db) noexcept;
} // namespace VeltraneFaderScale
