/*
 * Tests the processor's host-facing frame around the DSP chain: identity and program queries,
 * accepted bus layouts, reported latency, the published sample rate, fader gain and ramps,
 * power-off fades, extra channels, block-size independence and processing before prepare. Most
 * tests run audio through ProcessorHarness and compare the output with the input delayed by the
 * reported latency. That latency is twice the look-ahead, 288 samples at the default harness rate.
 * dbToGain turns fader settings into linear factors, and expectDelayedCopy does the
 * sample-by-sample comparison.
 */
#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Decibels to a linear factor: -6 dB gives about 0.501, -20 dB gives 0.1.
float dbToGain (float db)
{
    return std::pow (10.0f, db / 20.0f);
}

// Output sample j should be the input sample j - delay times factor.
void expectDelayedCopy (const juce::AudioBuffer<float>& in, const juce::AudioBuffer<float>& out,
                        int delay, float factor, int from, int to, float tolerance)
{
    // Starts at max(from, delay), so j - delay never reads before the buffer; output samples
    // before the delay are left unchecked.
    for (int ch = 0; ch < in.getNumChannels(); ++ch)
        for (int j = std::max (from, delay); j < to; ++j)
            ASSERT_NEAR (out.getSample (ch, j), factor * in.getSample (ch, j - delay), tolerance)
                << "channel " << ch << " sample " << j;
}
} // namespace

// Program calls do nothing: selecting program 5 and renaming program 0 leave the single "Default"
// program as it was.
TEST (ProcessorFrame, AnswersHostsWithItsIdentity)
{
    VeltraneAudioProcessor p;
    EXPECT_EQ (p.getName(), "QV Veltrane");
    EXPECT_FALSE (p.acceptsMidi());
    EXPECT_FALSE (p.producesMidi());
    EXPECT_FALSE (p.isMidiEffect());
    EXPECT_EQ (p.getTailLengthSeconds(), 0.0);
    EXPECT_TRUE (p.hasEditor());
    EXPECT_EQ (p.getNumPrograms(), 1);
    EXPECT_EQ (p.getProgramName (0), "Default");

    p.setCurrentProgram (5);
    p.changeProgramName (0, "renamed");
    EXPECT_EQ (p.getCurrentProgram(), 0);
    EXPECT_EQ (p.getProgramName (0), "Default");

    EXPECT_EQ (p.getBus (true, 0)->getName(), "Input");
    EXPECT_EQ (p.getBus (false, 0)->getName(), "Output");
    EXPECT_EQ (p.getMainBusNumInputChannels(), 2);
    EXPECT_EQ (p.getMainBusNumOutputChannels(), 2);
}

TEST (ProcessorFrame, AcceptsOnlyMatchingMonoOrStereoLayouts)
{
    struct Case
    {
        juce::AudioChannelSet in, out;
        bool accepted;
    };

    // Only matching mono-to-mono or stereo-to-stereo pairs pass; mismatched counts, a surround set
    // or a disabled input are refused.
    const Case cases[] = {
        { juce::AudioChannelSet::mono(), juce::AudioChannelSet::mono(), true },
        { juce::AudioChannelSet::stereo(), juce::AudioChannelSet::stereo(), true },
        { juce::AudioChannelSet::mono(), juce::AudioChannelSet::stereo(), false },
        { juce::AudioChannelSet::stereo(), juce::AudioChannelSet::mono(), false },
        { juce::AudioChannelSet::create5point1(), juce::AudioChannelSet::create5point1(), false },
        { juce::AudioChannelSet::disabled(), juce::AudioChannelSet::stereo(), false },
    };

    VeltraneAudioProcessor p;
    for (const auto& c : cases)
    {
        // A fresh layout with one input and one output bus is built for each case and checked on
        // the same processor.
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (c.in);
        layout.outputBuses.add (c.out);
        EXPECT_EQ (p.checkBusesLayoutSupported (layout), c.accepted)
            << c.in.getDescription() << " -> " << c.out.getDescription();
    }
}

TEST (ProcessorFrame, ReportsTwiceTheLookAheadBeforeAndAfterPrepare)
{
    VeltraneAudioProcessor fresh;
    // Before prepareToPlay the latency already reads 264, the same value as at 44.1 kHz.
    EXPECT_EQ (fresh.getLatencySamples(), 264);

    struct Case
    {
        double rate;
        int latency;
    };
    // The latency follows the rate: 288 at 48 kHz, 576 at 96 kHz, 132 at 22.05 kHz and 2 at 100
    // Hz, which is a look-ahead of 144, 288, 66 and 1 samples.
    const Case cases[] = { { 44100.0, 264 }, { 48000.0, 288 }, { 96000.0, 576 }, { 22050.0, 132 }, { 100.0, 2 } };

    for (const auto& c : cases)
    {
        ProcessorHarness h (c.rate, 256);
        EXPECT_EQ (h.processor().getLatencySamples(), c.latency) << c.rate;
        EXPECT_EQ (h.processor().getLookAheadSamples() * 2, c.latency) << c.rate;
    }
}

// The editor reads the rate from the published values, never from the processor's own copy.
TEST (ProcessorFrame, PublishesTheRateItIsPreparedAt)
{
    VeltraneAudioProcessor p;
    EXPECT_EQ (p.published().sampleRate.load(), 44100.0);

    for (const double rate : { 96000.0, 22050.0, 0.0, 48000.0 })
    {
        p.prepareToPlay (rate, 256);
        // A rate of 0 publishes 44100 instead, the value a fresh processor shows before any
        // prepare.
        EXPECT_EQ (p.published().sampleRate.load(), rate > 0.0 ? rate : 44100.0) << rate;
    }
    p.releaseResources();
}

// The same latency holds whether the chain runs, is powered off through "enabled", or the host
// calls the bypassed path, so one reported value covers all three.
TEST (ProcessorFrame, ImpulseComesOutExactlyTwiceTheLookAheadLateInEveryMode)
{
    enum class Mode { powerOn, powerOff, hostBypass };
    const double rates[] = { 44100.0, 48000.0, 96000.0 };

    for (const auto rate : rates)
    {
        for (const auto mode : { Mode::powerOn, Mode::powerOff, Mode::hostBypass })
        {
            SCOPED_TRACE (juce::String (rate) + " Hz, mode " + juce::String ((int) mode));
            ProcessorHarness h (rate, 512);
            if (mode == Mode::powerOff)
            {
                h.set ("enabled", 0.0f);
                h.prepare();
            }

            const int latency = h.processor().getLatencySamples();
            const auto in = signals::impulse (2, 4096, 100);
            const auto out = h.run (in, mode == Mode::hostBypass);

            for (int ch = 0; ch < 2; ++ch)
            {
                // The peak lands exactly at 100 + latency at full scale, and every earlier sample
                // is zero, so the delay is exact and nothing comes out early.
                EXPECT_EQ (signals::peakIndex (out, ch), 100 + latency);
                EXPECT_EQ (out.getSample (ch, 100 + latency), 1.0f);
                EXPECT_EQ (std::abs (out.getMagnitude (ch, 0, 100 + latency)), 0.0f);
            }
        }
    }
}

TEST (ProcessorFrame, FadersScaleTheSignalWithTrueSilenceAtTheBottom)
{
    struct Case
    {
        float inputDb, outputDb, factor;
    };
    // Input and output faders multiply, so -20 dB in and +12 dB out give -8 dB; -95 dB or lower on
    // the input, or -96 dB on the output, gives exact silence.
    const Case cases[] = {
        { -6.0f, 0.0f, dbToGain (-6.0f) },   { 0.0f, 6.0f, dbToGain (6.0f) },
        { -20.0f, 12.0f, dbToGain (-8.0f) }, { -94.9f, 0.0f, dbToGain (-94.9f) },
        { -95.0f, 0.0f, 0.0f },              { 0.0f, -96.0f, 0.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.inputDb) + " / " + juce::String (c.outputDb));
        ProcessorHarness h;
        h.set ("inputGain", c.inputDb);
        h.set ("outputGain", c.outputDb);
        h.prepare();

        const auto in = signals::noise (2, 4000, 0.5f);
        const auto out = h.run (in);
        // 288 is the latency at the harness's default rate; the tolerance only covers float
        // rounding in the gain.
        expectDelayedCopy (in, out, 288, c.factor, 0, 4000, 2.0e-6f);
    }
}

TEST (ProcessorFrame, FaderMovesRampOverTenMilliseconds)
{
    // Blocks of 480 samples, ten milliseconds at 48 kHz, are fed by hand so the fader moves
    // exactly at the block boundary at sample 4800.
    ProcessorHarness h (48000.0, 480);
    const auto in = signals::sine (2, 48000, 200.0, 48000.0, 0.5f);
    juce::AudioBuffer<float> out (2, 48000);
    juce::MidiBuffer midi;

    for (int pos = 0; pos < 48000; pos += 480)
    {
        if (pos == 4800)
            h.set ("inputGain", -20.0f);

        juce::AudioBuffer<float> block (2, 480);
        for (int ch = 0; ch < 2; ++ch)
            block.copyFrom (ch, 0, in, ch, pos, 480);
        h.processor().processBlock (block, midi);
        for (int ch = 0; ch < 2; ++ch)
            out.copyFrom (ch, pos, block, ch, 0, 480);
    }

    // The gain ramps from 1 to 0.1 over 480 samples, heard 288 samples later.
    const int start = 4800 + 288;
    const float target = dbToGain (-20.0f);
    for (int j : { 0, 120, 240, 360, 479, 480, 1000 })
    {
        // A linear ramp that reaches the target after 480 steps: at j = 240 the gain is 1 - 0.9 ×
        // 241/480 ≈ 0.548, and from j = 479 it holds 0.1.
        const float gain = j >= 479 ? target : 1.0f + (target - 1.0f) * (float) (j + 1) / 480.0f;
        EXPECT_NEAR (out.getSample (0, start + j), gain * in.getSample (0, start + j - 288), 2.0e-6f) << j;
    }
}

TEST (ProcessorFrame, PowerOffFadesToTheExactDelayedDrySignalAndBack)
{
    // Power goes off at sample 5120 and back on at 12800, and a 30 ms linear crossfade between
    // processed and dry is checked each way.
    ProcessorHarness h (48000.0, 512);
    h.set ("inputGain", -12.0f);
    h.prepare();

    const int total = 512 * 40;
    const auto in = signals::noise (2, total, 0.5f, 7);
    juce::AudioBuffer<float> out (2, total);
    juce::MidiBuffer midi;
    const int offAt = 512 * 10, onAt = 512 * 25;
    const int ramp = 1440; // 30 ms
    const int latency = 288;

    for (int pos = 0; pos < total; pos += 512)
    {
        if (pos == offAt)
            h.set ("enabled", 0.0f);
        if (pos == onAt)
            h.set ("enabled", 1.0f);

        juce::AudioBuffer<float> block (2, 512);
        for (int ch = 0; ch < 2; ++ch)
            block.copyFrom (ch, 0, in, ch, pos, 512);
        h.processor().processBlock (block, midi);
        for (int ch = 0; ch < 2; ++ch)
            out.copyFrom (ch, pos, block, ch, 0, 512);
    }

    const float g = dbToGain (-12.0f);
    // During a fade the output is the delayed dry sample plus power times the processed-minus-dry
    // difference; with only the input fader engaged, processed is g times dry.
    const auto expectedDuringFade = [&] (int ch, int j, float power)
    {
        const float z = in.getSample (ch, j - latency);
        return z + power * (g * z - z);
    };

    for (int ch = 0; ch < 2; ++ch)
    {
        // Fading out: the power amount falls linearly over 30 ms.
        for (int i = 0; i < ramp; i += 97)
            ASSERT_NEAR (out.getSample (ch, offAt + i), expectedDuringFade (ch, offAt + i, 1.0f - (float) (i + 1) / ramp), 1.0e-5f) << i;

        // Faded: bit-exact dry input delayed by 2f, through the rest of the off period.
        for (int j = offAt + ramp; j < onAt; ++j)
            ASSERT_EQ (out.getSample (ch, j), in.getSample (ch, j - latency)) << j;

        // Back on: the fade starts from the dry signal, and the chain's delay lines ran
        // while off, so the processed side plays current audio from the first sample.
        for (int i = 0; i < ramp; ++i)
        {
            // power = (i + 1) / ramp, so the first sample after switching on already carries one
            // step of the processed side.
            const float power = (float) (i + 1) / ramp;
            ASSERT_NEAR (out.getSample (ch, onAt + i), expectedDuringFade (ch, onAt + i, power), 1.0e-5f) << i;
        }

        // After the fade the output is the processed signal alone, checked at every 13th sample.
        for (int j = onAt + ramp; j < total; j += 13)
            ASSERT_NEAR (out.getSample (ch, j), g * in.getSample (ch, j - latency), 1.0e-6f) << j;
    }
}

TEST (ProcessorFrame, MonoLayoutRunsTheSameChainOnOneChannel)
{
    // The third argument gives one channel, and the same 288-sample delay and fader gain apply to
    // it.
    ProcessorHarness h (48000.0, 256, 1);
    h.set ("inputGain", -6.0f);
    h.prepare();

    EXPECT_EQ (h.processor().getMainBusNumInputChannels(), 1);
    const auto in = signals::noise (1, 3000, 0.5f);
    const auto out = h.run (in);
    expectDelayedCopy (in, out, 288, dbToGain (-6.0f), 0, 3000, 2.0e-6f);
}

TEST (ProcessorFrame, ChannelsBeyondTheSecondPassUntouchedInEveryMode)
{
    for (int mode = 0; mode < 3; ++mode)
    {
        SCOPED_TRACE (mode);
        ProcessorHarness h (48000.0, 512);
        h.set ("inputGain", -6.0f);
        if (mode == 1)
            h.set ("enabled", 0.0f);
        h.prepare();

        // Channels 2 and 3 must come through bit-exact in every mode.
        const auto in = signals::noise (4, 2048, 0.5f, 3);
        const auto out = h.run (in, mode == 2);

        for (int ch = 2; ch < 4; ++ch)
            for (int j = 0; j < 2048; ++j)
                ASSERT_EQ (out.getSample (ch, j), in.getSample (ch, j));

        // Channel 0 must differ from its input, which shows the first two channels really went
        // through the chain.
        EXPECT_NE (out.getSample (0, 1000), in.getSample (0, 1000));
    }
}

TEST (ProcessorFrame, OutputDoesNotDependOnTheHostBlockSize)
{
    // Every stage engaged, so that a stage that keeps per-block state shows up here.
    const auto configure = [] (ProcessorHarness& h)
    {
        h.set ("inputGain", -3.5f);
        h.set ("outputGain", 2.0f);
        h.set ("inputDrive", 60.0f);
        h.set ("driveType", 1.0f);
        h.set ("inputHP", 80.0f);
        h.set ("inputLP", 12000.0f);
        h.set ("outputHP", 40.0f);
        h.set ("outputLP", 16000.0f);
        h.set ("compressorAThreshold", 0.7f);
        h.set ("compressorBThreshold", 0.5f);
        h.set ("compressorAAutoMakeup", 1.0f);
        h.set ("mix", 70.0f);
        h.prepare();
    };

    // The reference runs in 512-sample blocks, the prepared size, and every other block size must
    // match it bit for bit.
    const auto in = signals::noise (2, 60000, 0.7f, 11);

    ProcessorHarness reference (48000.0, 512);
    configure (reference);
    const auto expected = reference.runInBlocks (in, 512);

    for (int block : { 1, 17, 4096, 20000 })
    {
        SCOPED_TRACE (block);
        ProcessorHarness h (48000.0, 512); // prepared for 512: 20000 exceeds the capacity
        configure (h);
        const auto out = h.runInBlocks (in, block);

        for (int ch = 0; ch < 2; ++ch)
            for (int j = 0; j < in.getNumSamples(); ++j)
                ASSERT_EQ (out.getSample (ch, j), expected.getSample (ch, j)) << "channel " << ch << " sample " << j;
    }
}

TEST (ProcessorFrame, LongBlocksAreProcessedInChunksOfThePreparedCapacity)
{
    // Buffers are sized to the host's block, so that an instance stays small.
    EXPECT_EQ (ProcessorHarness (48000.0, 4096).processor().getBlockCapacity(), 4096);
    // Prepared for 512, a single 50000-sample block must still come out whole, with the impulse at
    // 40000 appearing 288 samples later in both channels.
    ProcessorHarness h (48000.0, 512);
    EXPECT_EQ (h.processor().getBlockCapacity(), 512);

    const auto in = signals::impulse (2, 50000, 40000);
    const auto out = h.runInBlocks (in, 50000);
    EXPECT_EQ (signals::peakIndex (out, 0), 40288);
    EXPECT_EQ (out.getSample (1, 40288), 1.0f);
}

TEST (ProcessorFrame, ProcessingBeforePrepareLeavesTheAudioAlone)
{
    VeltraneAudioProcessor p;
    auto buffer = signals::noise (2, 512, 0.5f);
    const auto original = buffer;
    juce::MidiBuffer midi;

    // Neither processBlock nor processBlockBypassed may change the buffer when prepareToPlay has
    // never been called.
    p.processBlock (buffer, midi);
    p.processBlockBypassed (buffer, midi);

    for (int ch = 0; ch < 2; ++ch)
        for (int j = 0; j < 512; ++j)
            ASSERT_EQ (buffer.getSample (ch, j), original.getSample (ch, j));
}
