/*
 * Checks the shaper's four characters against their filter designs and its state handling.
 * characterResponse rebuilds each character's cascade analytically from drive. Sine probes through
 * shapeSample must match it at each character's corner frequencies, at named settings, and at low
 * sample rates where the expected corners are clamped to 0.49 fs. Further tests require that off
 * settings pass input unchanged with frozen filter state, that slots keep separate state, that
 * filters are redesigned only once drive has moved 0.005 from the last design, and that shapeBlock
 * equals the per-sample path. The last group drives the shaper through the whole processor.
 */
#include "processor/parameters/VeltraneParameterIds.h"
#include "processor/dsp/shaper/VeltraneShaper.h"
#include "support/SignalProbes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace ids = VeltraneParameterIds;

namespace
{
constexpr double fs = 48000.0;

// Cubic ease with zero slope at both ends: 0 gives 0, 0.5 gives 0.5, 1 gives 1.
double smoothstep (double t) { return t * t * (3.0 - 2.0 * t); }
// F, the first drive stage, ramps over drive 0 to 0.5 and holds 1 above; drive 0.25 gives
// smoothstep(0.5) = 0.5.
double first (double c) { return smoothstep (std::clamp (2.0 * c, 0.0, 1.0)); }
// D, the second stage, is 0 up to drive 0.5, then eases to 1 at drive 1 and is raised to the power
// 1.6; drive 0.75 gives 0.5^1.6 ≈ 0.33.
double second (double c) { return std::pow (smoothstep (std::clamp (2.0 * c - 1.0, 0.0, 1.0)), 1.6); }

// The character's response from its design table, evaluated analytically.
probes::Response characterResponse (int character, double c, double f, double rate = fs)
{
    const double F = first (c), D = second (c);
    // Clamps each design frequency to 0.49 of the rate, so at 22050 Hz a 15 kHz shelf is expected
    // at 10804.5 Hz.
    const auto hz = [rate] (double x) { return std::min (x, 0.49 * rate); };
    // Crossfades a response toward unity by F: at F = 0 the high-pass has no effect, and at F = 1
    // it applies in full.
    const auto blend = [F] (probes::Response h) { return 1.0 + F * (h - 1.0); };

    switch (character)
    {
        // Character 0: the blended high-pass moves from 60 to 72 Hz, then a peak moves from 115 to
        // 135 Hz; its gain reaches 11 dB when F and D are both 1.
        case 0:
            return blend (probes::butterworthHighPass (f, hz (60 + 12 * D), rate))
                 * probes::peak (f, hz (115 + 20 * D), rate, 5.5 * F + 5.5 * D, 1.2);
        // Character 1 at full drive: a 55 Hz high-pass, +12 dB at 72 Hz, -3 dB at 230 Hz, +1 dB at
        // 12 kHz and a -0.3 dB shelf at 20 kHz.
        case 1:
            return blend (probes::butterworthHighPass (f, hz (45 + 10 * D), rate))
                 * probes::peak (f, hz (60 + 12 * D), rate, 6 * F + 6 * D, 0.75)
                 * probes::peak (f, hz (180 + 50 * D), rate, -1.5 * D - 1.5 * F, 0.8)
                 * probes::peak (f, hz (10000 + 2000 * D), rate, 0.6 * D + 0.4 * F, 0.7)
                 * probes::highShelf (f, hz (20000), rate, -0.2 * D - 0.1 * F, 0.7);
        // Character 2 ("MUD SLIDE") is a single peak whose settings follow the raw drive over two
        // ranges instead of following F and D.
        case 2:
        {
            double g, q, f0;
            if (c <= 0.5)
            {
                // The cut reaches its full -2 dB by drive 0.01; drive 0.005 gives
                // -2·smoothstep(0.5) = -1 dB, the first named point below.
                g = -2 * smoothstep (std::min (100 * c, 1.0));
                q = 1;
                // The centre stays at 100 Hz up to drive 0.01, then rises linearly to 400 Hz at
                // drive 0.5.
                f0 = c < 0.01 ? 100 : 100 + 300 * std::min ((c - 0.01) / 0.49, 1.0);
            }
            else
            {
                // Above drive 0.5 a second ramp finishes within 0.01 of drive: the cut deepens
                // from -2 to -4 dB and Q narrows from 1 to 1.8.
                const double s = smoothstep (std::clamp (100 * (c - 0.5), 0.0, 1.0));
                g = -2 - 2 * s;
                q = 1 + 0.8 * s;
                // The centre glides back down, from 400 Hz at drive 0.5 to 100 Hz at drive 1.
                f0 = 400 - 600 * (c - 0.5);
            }
            return probes::peak (f, hz (f0), rate, g, q);
        }
        // Character 3 ("FRESH BREEZE"), and any other index, is a high shelf; as F and D reach 1,
        // its corner rises from 10 to 15 kHz and its gain to 10 dB.
        default:
            return probes::highShelf (f, hz (10000 * std::pow (1.5, D)), rate, 4 * F + 6 * D, 0.707);
    }
}

// Corner frequencies of each character, probed at every drive.
const std::vector<std::vector<double>> corners {
    { 60, 72, 115, 135, 1000 },
    { 45, 55, 60, 180, 230, 10000, 12000, 20000 },
    { 100, 250, 400 },
    { 10000, 15000, 20000 },
};

// Wet defaults to 1, so most calls run fully wet.
float shapeAt (VeltraneShaper& shaper, int slot, int character, float x, float c, float w = 1.0f)
{
    return shaper.shapeSample (slot, character, x, c, w);
}
} // namespace

// One character index paired with one drive on shapeSample's 0 to 1 scale.
struct ShaperCase { int character; float drive; };

// Gives each case a readable name in gtest output.
void PrintTo (const ShaperCase& c, std::ostream* os)
{
    *os << "character " << c.character << " drive " << c.drive;
}

class ShaperResponse : public ::testing::TestWithParam<ShaperCase> {};

TEST_P (ShaperResponse, SineProbesMatchTheDesignedBiquads)
{
    const int character = GetParam().character;
    const float drive = GetParam().drive;

    // A fresh shaper per frequency keeps one probe's filter state out of the next.
    for (double f : corners[(size_t) character])
    {
        VeltraneShaper shaper;
        shaper.prepare (fs);
        const double measured = probes::sineGainDb ([&] (float x) { return shapeAt (shaper, 0, character, x, drive); },
                                                    f, fs);
        // The target in dB comes from the magnitude of the complex analytic response.
        const double expected = probes::toDb (std::abs (characterResponse (character, drive, f)));
        EXPECT_NEAR (measured, expected, 0.05) << "character " << character << " drive " << drive << " at " << f << " Hz";
    }
}

// Drives 0.005 and 0.01 fall inside the early ramps, 0.5 is the joint between the two stages, and
// 1.0 is full drive.
INSTANTIATE_TEST_SUITE_P (Characters, ShaperResponse, ::testing::Values (
    ShaperCase { 0, 0.005f }, ShaperCase { 0, 0.01f }, ShaperCase { 0, 0.5f }, ShaperCase { 0, 1.0f },
    ShaperCase { 1, 0.005f }, ShaperCase { 1, 0.01f }, ShaperCase { 1, 0.5f }, ShaperCase { 1, 1.0f },
    ShaperCase { 2, 0.005f }, ShaperCase { 2, 0.01f }, ShaperCase { 2, 0.5f }, ShaperCase { 2, 1.0f },
    ShaperCase { 3, 0.005f }, ShaperCase { 3, 0.01f }, ShaperCase { 3, 0.5f }, ShaperCase { 3, 1.0f }));

// The documented corner points, as plain numbers.
TEST (ShaperResponse, NamedSettingsHaveTheirGains)
{
    struct Point { int character; float drive; double frequency, gainDb, tolerance; };
    const Point points[] = {
        { 2, 0.005f, 100, -1.0, 0.02 },  // "MUD SLIDE" 0.5 %: -1 dB at 100 Hz
        { 2, 0.01f, 100, -2.0, 0.02 },   // 1 %: -2 dB at 100 Hz
        { 2, 0.5f, 400, -2.0, 0.02 },    // 50 %: -2 dB at 400 Hz
        { 2, 1.0f, 100, -4.0, 0.02 },    // 100 %: -4 dB at 100 Hz
        { 3, 1.0f, 15000, 5.0, 0.05 },   // "FRESH BREEZE" 100 %: +10 dB shelf at 15 kHz, half at the corner
        { 0, 1.0f, 135, 11.0, 0.6 },     // "OH YEAH..." 100 %: +11 dB peak at 135 Hz after a 72 Hz high-pass
    };

    for (const auto& p : points)
    {
        VeltraneShaper shaper;
        shaper.prepare (fs);
        const double measured = probes::sineGainDb ([&] (float x) { return shapeAt (shaper, 0, p.character, x, p.drive); },
                                                    p.frequency, fs);
        EXPECT_NEAR (measured, p.gainDb, p.tolerance) << "character " << p.character << " drive " << p.drive;
    }

    // The "MUD SLIDE" cut at 100 % is narrower (Q 1.8) than at 1 % (Q 1): less cut an octave away.
    VeltraneShaper a, b;
    a.prepare (fs);
    b.prepare (fs);
    // At 100 % the cut is -4 dB at 100 Hz with Q 1.8; adding 4 gives how much of that cut has
    // recovered at 200 Hz, one octave up.
    const double narrow = probes::sineGainDb ([&] (float x) { return shapeAt (a, 0, 2, x, 1.0f); }, 200, fs) + 4.0;
    // At 1 % the same centre is cut by -2 dB with Q 1; adding 2 gives its recovery at 200 Hz.
    const double wide = probes::sineGainDb ([&] (float x) { return shapeAt (b, 0, 2, x, 0.01f); }, 200, fs) + 2.0;
    EXPECT_GT (narrow / 2.0, wide); // relative to the centre cut, the narrow one recovers more
}

TEST (ShaperBypass, NoDriveOrNoWetReturnsTheInputAndFreezesTheFilters)
{
    // A fixed seed makes the three noise segments identical on every run.
    std::mt19937 gen (7);
    std::uniform_real_distribution<float> dist (-1.0f, 1.0f);
    std::vector<float> first (4000), middle (4000), last (4000);
    for (auto* v : { &first, &middle, &last })
        for (auto& x : *v)
            x = dist (gen);

    struct Off { float drive, wet; };
    for (int character = 0; character < 4; ++character)
    {
        // Three off cases: no drive, no wet, and a drive of 5e-7 that the assertions require to
        // behave like no drive.
        for (const Off off : { Off { 0.0f, 1.0f }, Off { 0.5f, 0.0f }, Off { 0.0000005f, 1.0f } })
        {
            // `straight` never sees the middle segment, so it shows the state that the interrupted
            // shaper must still hold after the pause.
            VeltraneShaper interrupted, straight;
            interrupted.prepare (fs);
            straight.prepare (fs);

            for (float x : first)
                EXPECT_EQ (shapeAt (interrupted, 1, character, x, 0.6f), shapeAt (straight, 1, character, x, 0.6f));

            // Off settings must return each input value exactly, not merely within rounding.
            for (float x : middle)
                ASSERT_EQ (shapeAt (interrupted, 1, character, x, off.drive, off.wet), x);

            // Resuming continues from the frozen state, as if the pause had not happened.
            for (float x : last)
                ASSERT_EQ (shapeAt (interrupted, 1, character, x, 0.6f), shapeAt (straight, 1, character, x, 0.6f))
                    << "character " << character;
        }
    }
}

TEST (ShaperBypass, SlotsKeepSeparateStates)
{
    VeltraneShaper shaper, reference;
    shaper.prepare (fs);
    reference.prepare (fs);

    // Driving slot 2 hard must not disturb slot 0.
    for (int n = 0; n < 2000; ++n)
    {
        const float x = (float) std::sin (0.01 * n);
        // Slot 2 receives a jagged ±0.9 pattern (positive every seventh sample) with its output
        // discarded, while slot 0 of both shapers receives the same smooth sine.
        shapeAt (shaper, 2, 1, 0.9f * (n % 7 == 0 ? 1.0f : -1.0f), 0.6f);
        // Exact equality with a shaper that never used slot 2 shows that slot 0 is untouched.
        ASSERT_EQ (shapeAt (shaper, 0, 1, x, 0.6f), shapeAt (reference, 0, 1, x, 0.6f));
    }
}

TEST (ShaperCoefficientCache, DriveMovesBelowHalfAPercentLeaveTheFilters)
{
    // Slot by slot, a drive move of less than 0.005 keeps the old design; 0.005 and more recomputes.
    struct Move { int character; float to; bool recomputed; };
    // Each move lands under or over 0.005 from its start: 0.504 - 0.5 = 0.004 keeps the design,
    // while 0.506 - 0.5 = 0.006 forces a new one.
    const Move moves[] = {
        { 0, 0.504f, false }, { 0, 0.506f, true },   // "OH YEAH...": F stays 1, D moves
        { 2, 0.304f, false }, { 2, 0.3055f, true },  // "MUD SLIDE" from 0.3
        { 3, 0.7045f, false }, { 3, 0.71f, true },   // "FRESH BREEZE" from 0.7
    };

    for (const auto& m : moves)
    {
        // Start drive per character, matching the inline comments on the moves.
        const float from = m.character == 0 ? 0.5f : (m.character == 2 ? 0.3f : 0.7f);
        VeltraneShaper moved, stayed;
        moved.prepare (fs);
        stayed.prepare (fs);

        bool differs = false;
        for (int n = 0; n < 6000; ++n)
        {
            // A 97 Hz and a 13 kHz tone, so both low and high sections see signal whatever the
            // character.
            const float x = (float) (0.5 * std::sin (2.0 * 3.14159265 * 97.0 * n / fs) + 0.3 * std::sin (2.0 * 3.14159265 * 13000.0 * n / fs));
            // The first 2000 samples run at the start drive, so both shapers hold identical state
            // when the move happens.
            const float c = n < 2000 ? from : m.to;
            // A single differing sample counts as a redesign; if the old design is kept, the
            // output must stay bit-identical.
            differs |= shapeAt (moved, 0, m.character, x, c) != shapeAt (stayed, 0, m.character, x, from);
        }

        EXPECT_EQ (differs, m.recomputed) << "character " << m.character << " to " << m.to;
    }
}

TEST (ShaperCoefficientCache, SmallStepsAddUpFromTheLastDesign)
{
    // Creeping up in steps of 0.003 recomputes once the distance to the last design reaches 0.005.
    VeltraneShaper creeping, fixed;
    creeping.prepare (fs);
    fixed.prepare (fs);

    // 0.303 is 0.003 from the first design, under the threshold. 0.306 is 0.006 from it but only
    // 0.003 from 0.303, so a recompute there shows the distance is measured from the last design,
    // not from the previous drive.
    const float drives[] = { 0.3f, 0.303f, 0.306f };
    bool differsAtSecond = false, differsAtThird = false;

    for (int step = 0; step < 3; ++step)
        for (int n = 0; n < 2000; ++n)
        {
            // The time index adds 2000 per step, so the sine stays continuous across steps.
            const float x = (float) std::sin (2.0 * 3.14159265 * 150.0 * (n + 2000 * step) / fs);
            // Step 0 runs both shapers at the same drive and is not counted.
            const bool differs = shapeAt (creeping, 0, 2, x, drives[step]) != shapeAt (fixed, 0, 2, x, 0.3f);
            (step == 1 ? differsAtSecond : differsAtThird) |= (step > 0 && differs);
        }

    EXPECT_FALSE (differsAtSecond);
    EXPECT_TRUE (differsAtThird);
}

TEST (ShaperBlocks, ARunAtConstantDriveEqualsSampleBySample)
{
    const auto noise = signals::noise (1, 3000, 0.8f, 21);
    const float* x = noise.getReadPointer (0);

    for (int character = 0; character < 4; ++character)
    {
        for (const float drive : { 0.0f, 0.004f, 0.3f, 0.6f, 1.0f })
        {
            VeltraneShaper perSample, perBlock;
            perSample.prepare (fs);
            perBlock.prepare (fs);
            std::vector<float> out (3000);

            // Two runs, the second at another drive, so that a refresh happens inside.
            perBlock.shapeBlock (3, character, x, out.data(), 1000, drive, 0.7f);
            perBlock.shapeBlock (3, character, x + 1000, out.data() + 1000, 2000, drive * 0.5f, 1.0f);

            // Every block output must equal, bit for bit, the per-sample call with that sample's
            // drive and wet.
            for (int n = 0; n < 3000; ++n)
                ASSERT_EQ (out[(size_t) n], shapeAt (perSample, 3, character, x[n], n < 1000 ? drive : drive * 0.5f, n < 1000 ? 0.7f : 1.0f))
                    << "character " << character << " drive " << drive << " at " << n;
        }
    }
}

TEST (ShaperLowSampleRates, EveryCharacterStaysStableAndMatchesItsClampedDesign)
{
    // Each rate puts some designed corners above 0.49 fs: the 20 kHz shelf at all three, plus the
    // 12 kHz peak and the 15 kHz shelf at 22050 Hz.
    for (double rate : { 22050.0, 32000.0, 40000.0 })
    {
        for (int character = 0; character < 4; ++character)
        {
            VeltraneShaper shaper;
            shaper.prepare (rate);

            // Loud noise for a second: a filter designed above half the sample rate would blow up.
            std::mt19937 gen (3);
            std::uniform_real_distribution<float> dist (-1.0f, 1.0f);
            float peak = 0.0f;
            for (int n = 0; n < (int) rate; ++n)
                peak = std::max (peak, std::abs (shapeAt (shaper, 0, character, dist (gen), 1.0f)));

            // The stability criterion is an output peak below 8 for full-scale noise.
            EXPECT_LT (peak, 8.0f) << "rate " << rate << " character " << character;

            // 0.4 fs, e.g. 8820 Hz at 22050 Hz, lies near the clamped corners, so the clamp itself
            // shows in the measured gain.
            const double f = 0.4 * rate;
            const double measured = probes::sineGainDb ([&] (float x) { return shapeAt (shaper, 0, character, x, 1.0f); }, f, rate);
            // The expected value applies the same 0.49 clamp at this rate through the rate
            // argument.
            const double expected = probes::toDb (std::abs (characterResponse (character, 1.0, f, rate)));
            EXPECT_NEAR (measured, expected, 0.1) << "rate " << rate << " character " << character;
        }
    }
}

//==============================================================================
// Through the processor.

struct PassCase { const char* name; float drive, mix; bool enabled; };

void PrintTo (const PassCase& c, std::ostream* os)
{
    *os << c.name;
}

class ShaperInProcessor : public ::testing::TestWithParam<PassCase> {};

TEST_P (ShaperInProcessor, OffSettingsPassTheInputBitExactly)
{
    const auto c = GetParam();
    ProcessorHarness h;
    // Character 1 in every case; each case switches off one thing while the other settings would
    // shape the signal.
    h.set (ids::driveType, 1.0f);
    h.set (ids::inputDrive, c.drive);
    h.set (ids::mix, c.mix);
    h.set (ids::enabled, c.enabled ? 1.0f : 0.0f);
    h.prepare();

    const auto in = signals::noise (2, 48000, 0.5f);
    const auto out = h.run (in);
    // The output lags the input by twice the processor's look-ahead, so the comparison starts
    // there and shifts the input by that amount.
    const int latency = 2 * h.processor().getLookAheadSamples();

    for (int ch = 0; ch < 2; ++ch)
        for (int n = latency; n < in.getNumSamples(); ++n)
            ASSERT_EQ (out.getSample (ch, n), in.getSample (ch, n - latency)) << c.name << " at " << n;
}

// Drive and mix here are on the processor's 0 to 100 scale, not the shaper's 0 to 1.
INSTANTIATE_TEST_SUITE_P (Settings, ShaperInProcessor, ::testing::Values (
    PassCase { "drive 0", 0.0f, 100.0f, true },
    PassCase { "mix 0", 60.0f, 0.0f, true },
    PassCase { "power off", 60.0f, 100.0f, false }));

TEST (ShaperInProcessor, OversamplingChoiceChangesNothing)
{
    const auto in = signals::noise (2, 24000, 0.5f, 11);
    std::vector<juce::AudioBuffer<float>> outs;

    // The oversampling parameter is compared at values 0 and 3.
    for (float oversampling : { 0.0f, 3.0f })
    {
        ProcessorHarness h;
        h.set (ids::inputDrive, 60.0f);
        h.set (ids::driveType, 1.0f);
        h.set (ids::driveOversampling, oversampling);
        h.prepare();
        outs.push_back (h.run (in));
    }

    // Only channel 0 is compared, sample by sample and exactly.
    for (int n = 0; n < in.getNumSamples(); ++n)
        ASSERT_EQ (outs[0].getSample (0, n), outs[1].getSample (0, n));
}

TEST (ShaperInProcessor, MainPathCarriesTheCharacter)
{
    // "FRESH BREEZE" at 100 % through the whole chain: +5 dB at its 15 kHz corner.
    ProcessorHarness h;
    h.set (ids::driveType, 3.0f);
    h.set (ids::inputDrive, 100.0f);
    h.prepare();
    // At full drive the shelf sits at 15 kHz with +10 dB, so its corner reads half of that, +5 dB;
    // 200 Hz lies far below and reads 0 dB.
    EXPECT_NEAR (probes::processorGainDb (h, 15000.0), 5.0, 0.05);
    EXPECT_NEAR (probes::processorGainDb (h, 200.0), 0.0, 0.05);
}
