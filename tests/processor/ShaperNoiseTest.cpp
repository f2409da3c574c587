/*
 * Measures the rounding noise of the shaper's float "ROUND ME" path at full drive. A two-tone
 * signal runs through the shaper and, in parallel, through a long double cascade of the same five
 * biquad designs, and the error energy is reported in dB relative to the reference output. This
 * repeats at 48, 96 and 192 kHz, and each rate must reach -110 dB or less.
 */
#include "processor/dsp/filters/VeltraneBiquadDesign.h"
#include "processor/dsp/shaper/VeltraneShaper.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <array>
#include <cmath>
#include <vector>

// The shaper's own rounding noise: "ROUND ME" at full drive (a +12 dB peak at 72 Hz
// after a 55 Hz high-pass) against the same chain in extended precision, on a low and a
// mid tone, at the highest rate where low-frequency biquads round worst.
namespace
{
// Reference section computed entirely in long double, so its own rounding stays far below that of
// the float path under test.
struct ExactBiquad
{
    long double b0, b1, b2, a1, a2, s1 = 0, s2 = 0;

    // Coefficients arrive as b0, b1, b2, a0, a1, a2; each is divided by a0 so the recursion can
    // assume a leading denominator of 1.
    explicit ExactBiquad (const std::array<double, 6>& c)
        : b0 (c[0] / (long double) c[3]), b1 (c[1] / (long double) c[3]), b2 (c[2] / (long double) c[3]),
          a1 (c[4] / (long double) c[3]), a2 (c[5] / (long double) c[3]) {}

    // Transposed direct form II: the output needs only the stored s1, then both states are rebuilt
    // from this input and output.
    long double process (long double x)
    {
        const long double y = b0 * x + s1;
        s1 = b1 * x - a1 * y + s2;
        s2 = b2 * x - a2 * y;
        return y;
    }
};

double roundMeNoiseDb (double rate)
{
    namespace bd = VeltraneBiquadDesign;
    // Full drive: F = D = 1.
    std::vector<ExactBiquad> chain {
        ExactBiquad (bd::highPass (55.0, rate)),
        ExactBiquad (bd::peak (72.0, rate, 12.0, 0.75)),
        ExactBiquad (bd::peak (230.0, rate, -3.0, 0.8)),
        ExactBiquad (bd::peak (12000.0, rate, 1.0, 0.7)),
        ExactBiquad (bd::highShelf (std::min (20000.0, 0.49 * rate), rate, -0.3, 0.7)),
    };

    VeltraneShaper shaper;
    shaper.prepare (rate);

    // The first half second is skipped while the low sections settle; the next two seconds are
    // measured, e.g. 24000 skipped and 96000 measured at 48 kHz.
    const int settle = (int) (0.5 * rate), length = (int) (2.0 * rate);
    double noise = 0.0, signal = 0.0;

    for (int n = 0; n < settle + length; ++n)
    {
        const double t = n / rate;
        // 40 Hz lies below the 55 Hz high-pass and 1000 Hz in the mid band; each has amplitude
        // 0.25, so the sum peaks at 0.5.
        const auto x = (float) (0.25 * std::sin (juce::MathConstants<double>::twoPi * 40.0 * t) + 0.25 * std::sin (juce::MathConstants<double>::twoPi * 1000.0 * t));

        long double exact = x;
        for (auto& section : chain)
            exact = section.process (exact);

        const float y = shaper.shapeSample (0, VeltraneShaper::roundMe, x, 1.0f, 1.0f);

        if (n >= settle)
        {
            // The difference is taken in long double before narrowing, so the subtraction itself
            // adds no float rounding.
            const double e = (double) ((long double) y - exact);
            noise += e * e;
            signal += (double) (exact * exact);
        }
    }

    return 10.0 * std::log10 (noise / signal);
}
} // namespace

TEST (ShaperNoise, RoundMeAtFullDriveIsQuietAtEveryRate)
{
    for (const double rate : { 48000.0, 96000.0, 192000.0 })
    {
        const double noiseDb = roundMeNoiseDb (rate);
        std::cout << "[ figures  ] ROUND ME 100 % at " << rate << " Hz: noise " << noiseDb << " dB re output" << std::endl;
        EXPECT_LE (noiseDb, -110.0) << rate << " Hz";
    }
}
