#pragma once

#include <algorithm>
#include <array>
#include <cmath>

// Second-order filter designs, coefficients in the order b0, b1, b2, a0, a1, a2
// (not normalised; juce::dsp::IIR::Coefficients divides by a0).
namespace VeltraneBiquadDesign
{
using Coefficients = std::array<double, 6>;

inline constexpr double pi = 3.14159265358979323846;
inline constexpr double sqrt2 = 1.41421356237309504880;

// Butterworth high-pass, Q = 1/sqrt(2).
inline Coefficients highPass (double frequency, double sampleRate) noexcept
{
    const double k = std::tan (pi * frequency / sampleRate);
    const double n = 1.0 / (1.0 + sqrt2 * k + k * k);
    return { n, -2.0 * n, n, 1.0, 2.0 * n * (k * k - 1.0), n * (1.0 - sqrt2 * k + k * k) };
}

// Butterworth low-pass, Q = 1/sqrt(2).
inline Coefficients lowPass (double frequency, double sampleRate) noexcept
{
    const double k = 1.0 / std::tan (pi * frequency / sampleRate);
    const double n = 1.0 / (k * k + sqrt2 * k + 1.0);
    return { n, 2.0 * n, n, 1.0, 2.0 * n * (1.0 - k * k), n * (k * k - sqrt2 * k + 1.0) };
}

// Square root of the linear gain of a peak or shelf; -100 dB and below count as silence.
inline double shelfAmplitude (double gainDb) noexcept
{
    const double linear = gainDb <= -100.0 ? 0.0 : std::pow (10.0, gainDb / 20.0);
    return std::sqrt (std::max (linear, 1.0e-15));
}

inline double angularFrequency (double frequency, double sampleRate) noexcept
{
    return 2.0 * pi * std::max (frequency, 2.0) / sampleRate;
}

inline Coefficients peak (double frequency, double sampleRate, double gainDb, double q) noexcept
{
    const double a = shelfAmplitude (gainDb);
    const double w = angularFrequency (frequency, sampleRate);
    const double alpha = std::sin (w) / (2.0 * q);
    const double c = std::cos (w);
    return { 1.0 + alpha * a, -2.0 * c, 1.0 - alpha * a, 1.0 + alpha / a, -2.0 * c, 1.0 - alpha / a };
}

inline Coefficients highShelf (double frequency, double sampleRate, double gainDb, double q) noexcept
{
    const double a = shelfAmplitude (gainDb);
    const double w = angularFrequency (frequency, sampleRate);
    const double beta = std::sin (w) * std::sqrt (a) / q;
    const double c = std::cos (w);
    return { a * ((a + 1.0) + (a - 1.0) * c + beta),
             -2.0 * a * ((a - 1.0) + (a + 1.0) * c),
             a * ((a + 1.0) + (a - 1.0) * c - beta),
             (a + 1.0) - (a - 1.0) * c + beta,
             2.0 * ((a - 1.0) - (a + 1.0) * c),
             (a + 1.0) - (a - 1.0) * c - beta };
}
} // namespace VeltraneBiquadDesign
