#pragma once

#include <algorithm>
#include <array>
#include <cmath>

// Rise and fall time constants of the VU and gain-reduction meters by vuSpeed
// ("SLOW", "NORMAL", "FAST").
namespace VeltraneMeterTimes
{
inline constexpr std::array<double, 3> riseSeconds { 0.32, 0.12, 0.008 };
inline constexpr std::array<double, 3> fallSeconds { 0.72, 0.36, 0.18 };

// Peak hold: how long a peak stays, and the time constant of its fall afterwards.
inline constexpr double holdSeconds = 5.0;
inline constexpr double holdFallSeconds = 0.18;

// The peak and VU meters step once per millisecond of audio and read the peak of the
// last 25 steps: half a period of 20 Hz, so that a bass tone's crest is always in view.
inline constexpr double stepSeconds = 0.001;
inline constexpr int peakWindowSteps = 25;

inline constexpr float floorDb = -60.0f;

inline int clampSpeed (int speedIndex) noexcept
{
    return std::clamp (speedIndex, 0, 2);
}

// Share of the remaining distance covered in `samples` samples with time constant tau.
inline float approach (double samples, double sampleRate, double tau) noexcept
{
    return (float) (1.0 - std::exp (-samples / (sampleRate * tau)));
}
} // namespace VeltraneMeterTimes
