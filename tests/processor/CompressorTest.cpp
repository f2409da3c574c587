/*
 * Runs the whole processor through a harness to check compressors A and B end to end. The checks
 * cover the settled static curve against threshold and ratio, attack and release time constants
 * taken from gain step responses, and which attack positions start reduction early through
 * look-ahead. They also cover automatic make-up and its ceiling, the published reduction meter and
 * how it scales with the mix, and the fixed latency in every on, off and bypassed state. A table
 * of parameter ids lets each check address A as 0 and B as 1. Gains are measured on the output by
 * probe helpers; reductions are read from the processor's published per-block maxima.
 */
#include "processor/dsp/dynamics/VeltraneCompressor.h"
#include "processor/parameters/VeltraneParameterIds.h"
#include "support/SignalProbes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace ids = VeltraneParameterIds;

namespace
{
// Attack 39.7 ms and release 39.8 ms: the detector settles on the mean square of a sine.
constexpr float evenAttack = 0.998f;
constexpr float evenRelease = 0.382f;

// One compressor's parameter ids, so that a test can drive A or B by index alone.
struct CompressorIds
{
    const char* threshold, *ratio, *attack, *release, *makeup, *autoMakeup, *bypassed;
};

// Index 0 is A and index 1 is B, the same order used for the published reduction array.
const CompressorIds compressorIds[2] = {
    { ids::compressorAThreshold, ids::compressorARatio, ids::compressorAAttack, ids::compressorARelease,
      ids::compressorAMakeup, ids::compressorAAutoMakeup, ids::compressorABypassed },
    { ids::compressorBThreshold, ids::compressorBRatio, ids::compressorBAttack, ids::compressorBRelease,
      ids::compressorBMakeup, ids::compressorBAutoMakeup, ids::compressorBBypassed },
};

// Sets only threshold, ratio, attack and release. Make-up, automatic make-up and bypass keep their
// defaults unless a test sets them itself.
void setCompressor (ProcessorHarness& h, int r, float threshold, float ratioIndex,
                    float attack = evenAttack, float release = evenRelease)
{
    const auto& c = compressorIds[r];
    h.set (c.threshold, threshold);
    h.set (c.ratio, ratioIndex);
    h.set (c.attack, attack);
    h.set (c.release, release);
}

// Always two channels, whatever the harness layout; used for DC steps, which read 0 dB on the
// detector.
juce::AudioBuffer<float> constant (int length, float value)
{
    juce::AudioBuffer<float> b (2, length);
    for (int ch = 0; ch < 2; ++ch)
        juce::FloatVectorOperations::fill (b.getWritePointer (ch), value, length);
    return b;
}

// The largest gain reduction over the last processed block, in positive dB, so a gain of -6 dB
// shows here as 6.
float blockMaxReduction (ProcessorHarness& h, int r)
{
    return h.processor().published().lastBlockMaxGainReductionDb[(size_t) r].load();
}
} // namespace

//==============================================================================
struct CurveCase { float position; double thresholdDb; int ratioIndex; double ratio; };

void PrintTo (const CurveCase& c, std::ostream* os)
{
    *os << "threshold " << c.thresholdDb << " dB, ratio index " << c.ratioIndex;
}

class CompressorStaticCurve : public ::testing::TestWithParam<CurveCase> {};

TEST_P (CompressorStaticCurve, SettledGainOnSteadySinesFollowsTheCurve)
{
    const auto c = GetParam();

    for (int r = 0; r < 2; ++r)
    {
        for (float amplitude : { 1.0f, 0.1f })
        {
            ProcessorHarness h;
            setCompressor (h, r, c.position, (float) c.ratioIndex);
            h.prepare();

            // A sine of amplitude √2 reads 0 dB, so amplitude 1 reads about -3 dB and 0.1 about
            // -23 dB. At -15 dB and 4:1, amplitude 1 is 12 dB over and expects -12 × 0.75 = -9 dB.
            // Amplitude 0.1 is under the threshold and expects 0.
            const double over = std::max (0.0, probes::sineLevelDb (amplitude) - c.thresholdDb);
            // Ratio 0 stands for the limit case, which removes the whole overshoot.
            const double expected = c.ratio > 0 ? -over * (1.0 - 1.0 / c.ratio) : -over; // ratio 0: limit
            EXPECT_NEAR (probes::processorGainDb (h, 1000.0, 1.2, 0.2, amplitude), expected, 0.1)
                << (r == 0 ? "A" : "B") << " amplitude " << amplitude;
            // The meter must show the same reduction as the measured gain, with a slightly wider
            // tolerance.
            EXPECT_NEAR (blockMaxReduction (h, r), -expected, 0.12);
        }
    }
}

// Threshold positions 0.1, 0.5, 0.75, 0.9 and 1.0 give 5, -5, -15, -28 and -40 dB. Ratio indices 1
// to 4 give 2, 4, 8 and 10, and index 5 is the limit.
INSTANTIATE_TEST_SUITE_P (ThresholdsByRatios, CompressorStaticCurve, ::testing::Values (
    CurveCase { 0.1f, 5.0, 1, 2.0 }, CurveCase { 0.1f, 5.0, 5, 0.0 },
    CurveCase { 0.5f, -5.0, 1, 2.0 }, CurveCase { 0.5f, -5.0, 2, 4.0 }, CurveCase { 0.5f, -5.0, 5, 0.0 },
    CurveCase { 0.75f, -15.0, 2, 4.0 }, CurveCase { 0.75f, -15.0, 3, 8.0 }, CurveCase { 0.75f, -15.0, 4, 10.0 },
    CurveCase { 0.9f, -28.0, 1, 2.0 }, CurveCase { 0.9f, -28.0, 4, 10.0 }, CurveCase { 0.9f, -28.0, 5, 0.0 },
    CurveCase { 1.0f, -40.0, 2, 4.0 }, CurveCase { 1.0f, -40.0, 3, 8.0 }, CurveCase { 1.0f, -40.0, 5, 0.0 }));

TEST (CompressorStaticCurve, LimitHoldsTheThreshold)
{
    // "LIMIT" at -10 dB on a sine whose detector reads 0 dB: the gain settles at -10 dB.
    ProcessorHarness h;
    setCompressor (h, 0, 4.0f / 6.0f, 5.0f);
    h.prepare();
    EXPECT_NEAR (probes::processorGainDb (h, 1000.0, 1.2, 0.2, std::sqrt (2.0f)), -10.0, 0.1);
}

TEST (CompressorStaticCurve, MonoAndLongBlocksCompressTheSame)
{
    // One channel, and host blocks longer than the prepared capacity (run in chunks):
    // the same settled gain, and the reported reduction covers the whole block.
    struct Layout { int channels, block; };
    // Mono with 512-sample blocks, and stereo with 40000-sample blocks that the processor must
    // split into chunks of its 512-sample capacity.
    for (const auto layout : { Layout { 1, 512 }, Layout { 2, 40000 } })
    {
        ProcessorHarness h (48000.0, 512, layout.channels);
        setCompressor (h, 0, 0.75f, 2.0f);
        h.prepare();

        // Silence for the last 20000 samples: the last 40000-sample block is loud only
        // in its first chunks.
        auto in = signals::sine (layout.channels, 120000, 1000.0, h.sampleRate, 1.0f);
        for (int ch = 0; ch < layout.channels; ++ch)
            juce::FloatVectorOperations::clear (in.getWritePointer (ch) + 100000, 20000);

        const auto out = h.runInBlocks (in, layout.block);
        // Threshold -15 dB at 4:1 on a sine reading about -3 dB: about 12 dB over, times 0.75,
        // which is about -9 dB.
        const double expected = -(probes::sineLevelDb (1.0) + 15.0) * 0.75;
        // Measures samples 88000 to 97600, which are settled and end before the silence at 100000.
        const double measured = probes::toDb (probes::toneAmplitude (out.getReadPointer (0) + 88000, 9600, 1000.0, h.sampleRate));
        EXPECT_NEAR (measured, expected, 0.1) << layout.channels << " channels, blocks of " << layout.block;
        // The third 40000-sample block is loud only in its first 20000 samples. A meter that kept
        // only the last chunk would read 0 here.
        if (layout.block > 512)
        {
            EXPECT_NEAR (blockMaxReduction (h, 0), -expected, 0.12);
        }
    }
}

TEST (CompressorStaticCurve, OneToOneIsTheDelayedInputTimesMakeup)
{
    for (int r = 0; r < 2; ++r)
    {
        ProcessorHarness h;
        // Ratio index 0 is 1:1. With a -40 dB threshold and the fastest times, any gain change
        // would still show.
        setCompressor (h, r, 1.0f, 0.0f, 0.0f, 0.0f);
        h.set (compressorIds[r].makeup, 6.0f);
        h.prepare();

        const auto in = signals::noise (2, 24000, 1.0f, 4);
        const auto out = h.run (in);
        // The processor delays by 2f in all, where f is the look-ahead length.
        const int latency = 2 * h.processor().getLookAheadSamples();
        // 6 dB of make-up is a factor of about 1.995.
        const float makeup = std::pow (10.0f, 6.0f / 20.0f);

        for (int n = latency; n < in.getNumSamples(); ++n)
            ASSERT_NEAR (out.getSample (1, n), in.getSample (1, n - latency) * makeup, 2.0e-6f) << n;

        EXPECT_EQ (blockMaxReduction (h, r), 0.0f);
    }
}

//==============================================================================
struct TimeCase { const char* knob; float position; double seconds; };

void PrintTo (const TimeCase& c, std::ostream* os)
{
    *os << c.knob << " at " << c.position;
}

class CompressorTimeConstants : public ::testing::TestWithParam<TimeCase> {};

TEST_P (CompressorTimeConstants, StepResponseOfTheGain)
{
    // A DC input reads 0 dB on the detector. Switching the ratio between "1:1" and "LIMIT"
    // moves the target gain between 0 and -20 dB in a 50 ms glide; once the target stands
    // still, the gain moves as one pole with the knob's time constant.
    const auto c = GetParam();
    // The knob under test picks the direction. The attack case settles at 1:1 and then switches to
    // the limit; the release case settles at the limit and then switches to 1:1. The other knob
    // stays at 0.5.
    const bool attack = std::string (c.knob) == "attack";

    ProcessorHarness h;
    setCompressor (h, 0, 5.0f / 6.0f, attack ? 0.0f : 5.0f,
                   attack ? c.position : 0.5f, attack ? 0.5f : c.position);
    h.prepare();

    // 24576 samples, about 0.5 s, to settle before the ratio switch.
    const int settle = 48 * 512;
    h.run (constant (settle, 1.0f));
    // About 0 dB before an attack step and about 20 dB before a release step.
    const float before = blockMaxReduction (h, 0);
    h.set (ids::compressorARatio, attack ? 5.0f : 0.0f);

    const int glide = (int) (0.05 * h.sampleRate);
    // The glide plus three time constants plus one block. For release at 4.96 s, that is 2400 +
    // 714240 + 512 samples.
    const int length = glide + (int) (c.seconds * h.sampleRate * 3.0) + 512;
    const auto out = h.run (constant (length, 1.0f));

    // A's output reaches the mix through B's delay line, f samples later. The glide's
    // last step is taken at sample glide - 1.
    const int f = h.processor().getLookAheadSamples();
    // The knob's position is snapped to 0.001: the threshold lies a little above -20 dB.
    const double target = attack ? VeltraneCompressor::thresholdDb (h.get (ids::compressorAThreshold)) : 0.0;
    // Makes sure the step is really about 20 dB tall in either direction.
    ASSERT_GT (std::abs (target + before), 19.0);
    // The input is a constant 1.0, so the output level in dB is the gain itself. Sample k of the
    // gain leaves the processor at k + f.
    const auto errorAt = [&] (int k) { return target - probes::toDb (out.getSample (0, k + f)); };
    const double initialError = errorAt (glide - 1);
    ASSERT_NE (initialError, 0.0);

    for (int k = glide; k + f < length; ++k)
    {
        const double error = errorAt (k) / initialError;

        // A single pole leaves error = exp(-t/τ), so τ = -t / ln(error). It is taken at the first
        // sample where the error has fallen to 1/e, with t counted from sample glide - 1.
        if (error <= std::exp (-1.0))
        {
            const double measured = -(k - glide + 1) / (h.sampleRate * std::log (error));
            // Within 1.5 %: for τ = 0.1 s at 48 kHz, that is about ±72 samples of the 4800.
            EXPECT_NEAR (measured / c.seconds, 1.0, 0.015) << measured;
            return;
        }
    }

    FAIL() << "the gain never got within 1/e of its target";
}

INSTANTIATE_TEST_SUITE_P (KnobPositions, CompressorTimeConstants, ::testing::Values (
    TimeCase { "attack", 0.0f, 0.00002 }, TimeCase { "attack", 0.5f, 0.00090 },
    TimeCase { "attack", 0.998f, 0.0397 }, TimeCase { "attack", 0.999f, 0.008 },
    TimeCase { "release", 0.0f, 0.002 }, TimeCase { "release", 0.5f, 0.100 },
    TimeCase { "release", 0.998f, 4.96 }, TimeCase { "release", 0.999f, 0.16 }));

//==============================================================================
struct LookAheadCase { int compressor; float attack; bool ahead; };

void PrintTo (const LookAheadCase& c, std::ostream* os)
{
    *os << (c.compressor == 0 ? "A" : "B") << " attack " << c.attack;
}

class CompressorLookAhead : public ::testing::TestWithParam<LookAheadCase> {};

TEST_P (CompressorLookAhead, ReductionStartsFSamplesBeforeTheLoudPartOnlyWithLookAhead)
{
    const auto c = GetParam();
    ProcessorHarness h;
    // A limit at -40 dB, so the 0 dB step is reduced hard and at once.
    setCompressor (h, c.compressor, 1.0f, 5.0f, c.attack, 0.5f);
    h.prepare();

    const int f = h.processor().getLookAheadSamples();
    const int stepAt = 10000;
    auto in = constant (20000, 0.001f); // -60 dB: below the -40 dB threshold
    for (int ch = 0; ch < 2; ++ch)
        juce::FloatVectorOperations::fill (in.getWritePointer (ch) + stepAt, 1.0f, 20000 - stepAt);

    const auto out = h.run (in);

    int onset = -1;
    // The onset is the first sample whose output falls 0.1 % below the input that left 2f earlier.
    for (int n = 2 * f; n < in.getNumSamples() && onset < 0; ++n)
        if (out.getSample (0, n) / in.getSample (0, n - 2 * f) < 0.999f)
            onset = n;

    const int arrival = stepAt + 2 * f; // where the loud part leaves the processor
    // With look-ahead, reduction begins f samples before the loud part leaves; without it, it
    // begins on arrival. The test allows 4 samples of slack.
    const int expected = c.ahead ? arrival - f : arrival;
    EXPECT_GE (onset, expected);
    EXPECT_LE (onset, expected + 4);
}

// These cases expect look-ahead at attack 0.0, 0.75 and 0.999, and none at 0.76 or 0.998, for A,
// and the same pattern for B.
INSTANTIATE_TEST_SUITE_P (Boundary, CompressorLookAhead, ::testing::Values (
    LookAheadCase { 0, 0.0f, true }, LookAheadCase { 0, 0.75f, true }, LookAheadCase { 0, 0.76f, false },
    LookAheadCase { 0, 0.998f, false }, LookAheadCase { 0, 0.999f, true },
    LookAheadCase { 1, 0.75f, true }, LookAheadCase { 1, 0.76f, false }, LookAheadCase { 1, 0.999f, true }));

//==============================================================================
TEST (CompressorAutoMakeup, SixDecibelsOfReductionAreMadeUp)
{
    // 2:1 at -20 dB on a sine reading -8 dB: 6 dB of reduction.
    ProcessorHarness h;
    setCompressor (h, 0, 5.0f / 6.0f, 1.0f);
    h.set (ids::compressorAAutoMakeup, 1.0f);
    h.prepare();

    // √2 × 10^(-8/20) ≈ 0.563, a sine that reads -8 dB. That is 12 dB over -20 dB, and 2:1 halves
    // it to 6 dB of reduction.
    const float amplitude = (float) (std::sqrt (2.0) * std::pow (10.0, -8.0 / 20.0));
    const auto in = signals::sine (2, 5 * 48000, 1000.0, h.sampleRate, amplitude);
    const auto out = h.run (in);
    const auto gainAt = [&] (double seconds)
    {
        const int start = (int) (seconds * h.sampleRate);
        // Tone level over 4800 samples starting at the given time, relative to the input
        // amplitude.
        return probes::toDb (probes::toneAmplitude (out.getReadPointer (0) + start, 4800, 1000.0, h.sampleRate) / amplitude);
    };

    EXPECT_NEAR (blockMaxReduction (h, 0), 6.0, 0.12);
    // The make-up rises slowly and steadily, so the gain is still well below 0 dB at 0.3 s and
    // climbs through 1 s and 2 s.
    EXPECT_LT (gainAt (0.3), -2.0);              // still on its way
    EXPECT_LT (gainAt (0.3), gainAt (1.0));
    EXPECT_LT (gainAt (1.0), gainAt (2.0));
    EXPECT_NEAR (gainAt (4.8), 0.0, 0.15);       // +6 dB make-up on 6 dB of reduction
}

TEST (CompressorAutoMakeup, NeverMoreThanEighteenDecibels)
{
    // "LIMIT" at -40 dB on a sine reading -3 dB takes 37 dB off; 18 dB come back.
    ProcessorHarness h;
    // B at -40 dB as a limit on a sine reading -3 dB.
    setCompressor (h, 1, 1.0f, 5.0f);
    h.set (ids::compressorBAutoMakeup, 1.0f);
    h.prepare();
    // Automatic make-up stops at 18 dB, so the net gain is -37 + 18 = -19 dB.
    EXPECT_NEAR (probes::processorGainDb (h, 1000.0, 5.0, 0.2, 1.0f), -37.0 + 18.0, 0.15);
}

TEST (CompressorAutoMakeup, SwitchedOffUsesTheManualMakeupAgain)
{
    ProcessorHarness h;
    setCompressor (h, 0, 5.0f / 6.0f, 1.0f);
    h.set (ids::compressorAAutoMakeup, 1.0f);
    h.set (ids::compressorAMakeup, 2.0f);
    h.prepare();

    const float amplitude = (float) (std::sqrt (2.0) * std::pow (10.0, -8.0 / 20.0));
    // With automatic make-up on, the 6 dB taken off comes back and the 2 dB manual make-up is
    // unused.
    EXPECT_NEAR (probes::processorGainDb (h, 1000.0, 4.0, 0.2, amplitude), 0.0, 0.15);
    h.set (ids::compressorAAutoMakeup, 0.0f);
    // With automatic make-up off, the gain is -6 dB of reduction plus 2 dB of manual make-up.
    EXPECT_NEAR (probes::processorGainDb (h, 1000.0, 0.5, 0.2, amplitude), -6.0 + 2.0, 0.15);
}

//==============================================================================
struct DisplayCase { int compressor; float mix; };

void PrintTo (const DisplayCase& c, std::ostream* os)
{
    *os << (c.compressor == 0 ? "A" : "B") << " at mix " << c.mix;
}

class CompressorDisplay : public ::testing::TestWithParam<DisplayCase> {};

TEST_P (CompressorDisplay, OnlyBsReductionScalesWithTheMix)
{
    const auto c = GetParam();
    ProcessorHarness h;
    setCompressor (h, c.compressor, 5.0f / 6.0f, 1.0f);
    h.set (ids::mix, c.mix);
    h.prepare();

    const float amplitude = (float) (std::sqrt (2.0) * std::pow (10.0, -8.0 / 20.0));
    h.run (signals::sine (2, 60000, 1000.0, h.sampleRate, amplitude));
    // B's meter reads 6 dB times the mix fraction, for example 3 dB at 50. A's meter always reads
    // 6 dB.
    const double expected = 6.0 * (c.compressor == 1 ? c.mix / 100.0 : 1.0);
    EXPECT_NEAR (blockMaxReduction (h, c.compressor), expected, 0.12);
}

INSTANTIATE_TEST_SUITE_P (Mixes, CompressorDisplay, ::testing::Values (
    DisplayCase { 0, 100.0f }, DisplayCase { 0, 50.0f }, DisplayCase { 0, 25.0f },
    DisplayCase { 1, 100.0f }, DisplayCase { 1, 50.0f }, DisplayCase { 1, 25.0f }));

TEST (CompressorActivity, BypassingALeavesBsStateAlone)
{
    // A takes 6 dB off, so B (2:1 at -20 dB) sees -14 dB and takes 3 dB off. With A
    // bypassed B's input rises; its reduction grows from 3 dB and does not start again from 0.
    ProcessorHarness h;
    setCompressor (h, 0, 5.0f / 6.0f, 1.0f);
    setCompressor (h, 1, 5.0f / 6.0f, 1.0f);
    h.prepare();

    const float amplitude = (float) (std::sqrt (2.0) * std::pow (10.0, -8.0 / 20.0));
    // 118 blocks of 512 samples, so that B has settled before A is bypassed.
    const auto in = signals::sine (2, 60416, 1000.0, h.sampleRate, amplitude);
    h.run (in);
    const float before = blockMaxReduction (h, 1);
    EXPECT_NEAR (before, 3.0, 0.12);

    // A fades out over 20 ms and then shows nothing.
    h.set (ids::compressorABypassed, 1.0f);
    juce::AudioBuffer<float> block (2, 512);
    for (int ch = 0; ch < 2; ++ch)
        block.copyFrom (ch, 0, in, ch, 0, 512);
    // Three blocks are 1536 samples, about 32 ms, longer than A's 20 ms fade.
    for (int b = 0; b < 3; ++b)
        h.run (block);

    EXPECT_EQ (blockMaxReduction (h, 0), 0.0f);
    // B may lose no more than 0.02 dB. A reset would drop it toward 0.
    EXPECT_GE (blockMaxReduction (h, 1), before - 0.02f);
}

struct StateCase { const char* name; float threshold; bool bypassed; };

TEST (CompressorActivity, EveryStateDelaysByExactlyF)
{
    // Inactive (threshold 0 or bypassed) or active without reduction: the impulse leaves
    // after 2f samples, whole and alone.
    const StateCase states[] = { { "off", 0.0f, false }, { "bypassed", 0.5f, true }, { "active", 0.1f, false } };

    for (const auto& a : states)
    {
        for (const auto& b : states)
        {
            ProcessorHarness h;
            // Threshold position 0.1 is +5 dB, which keeps the active state from reducing this
            // impulse.
            setCompressor (h, 0, a.threshold, 1.0f, 0.9f, 0.5f); // 0.9: the delayed detector
            setCompressor (h, 1, b.threshold, 1.0f, 0.5f, 0.5f);
            h.set (ids::compressorABypassed, a.bypassed ? 1.0f : 0.0f);
            h.set (ids::compressorBBypassed, b.bypassed ? 1.0f : 0.0f);
            h.prepare();

            const auto out = h.run (signals::impulse (2, 2048, 100, 0.5f));
            const int latency = 2 * h.processor().getLookAheadSamples();

            // All nine pairs of states must give the impulse, exactly 0.5, at 100 + 2f, and exact
            // zeros everywhere else.
            for (int n = 0; n < 2048; ++n)
                ASSERT_EQ (out.getSample (0, n), n == 100 + latency ? 0.5f : 0.0f) << a.name << " / " << b.name << " at " << n;
        }
    }
}

TEST (CompressorActivity, ThresholdZeroShowsNoReductionWhateverTheOtherControls)
{
    ProcessorHarness h;
    // The limit ratio and zero times on both compressors, with automatic make-up on A and 6 dB of
    // manual make-up on B. At threshold 0, none of these may change the output.
    setCompressor (h, 0, 0.0f, 5.0f, 0.0f, 0.0f);
    setCompressor (h, 1, 0.0f, 5.0f, 0.0f, 0.0f);
    h.set (ids::compressorAAutoMakeup, 1.0f);
    h.set (ids::compressorBMakeup, 6.0f);
    h.prepare();

    const auto in = signals::noise (2, 24000, 1.0f, 8);
    const auto out = h.run (in);
    const int latency = 2 * h.processor().getLookAheadSamples();

    EXPECT_EQ (blockMaxReduction (h, 0), 0.0f);
    EXPECT_EQ (blockMaxReduction (h, 1), 0.0f);
    // A bit-exact delayed copy: no make-up is applied while the threshold is 0.
    for (int n = latency; n < in.getNumSamples(); ++n)
        ASSERT_EQ (out.getSample (0, n), in.getSample (0, n - latency));
}
