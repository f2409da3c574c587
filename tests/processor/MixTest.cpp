#include "processor/parameters/VeltraneParameterIds.h"
#include "support/SignalProbes.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ids = VeltraneParameterIds;

namespace
{
// Compressor A at 2:1 over -20 dB, attack 39.7 ms, release 39.8 ms.
void compressGently (ProcessorHarness& h)
{
    h.set (ids::compressorAThreshold, 5.0f / 6.0f);
    h.set (ids::compressorARatio, 1.0f);
    h.set (ids::compressorAAttack, 0.998f);
    h.set (ids::compressorARelease, 0.382f);
}

const float sineAmplitude = (float) (std::sqrt (2.0) * std::pow (10.0, -8.0 / 20.0)); // 6 dB of reduction
} // namespace

class MixBlend : public ::testing::TestWithParam<float> {};

TEST_P (MixBlend, CompressedAndDrySignalsAddInPhase)
{
    // The dry side is delayed by 2f like the compressed side, so a sine blends as the sum
    // of two in-phase sines: (1 - mix) + mix * compressor gain.
    const float mix = GetParam();
    ProcessorHarness h;
    compressGently (h);
    h.set (ids::mix, mix);
    h.prepare();

    const double compressorGain = std::pow (10.0, -6.0 / 20.0);
    const double expected = probes::toDb ((1.0 - mix / 100.0) + mix / 100.0 * compressorGain);
    EXPECT_NEAR (probes::processorGainDb (h, 1000.0, 1.2, 0.2, sineAmplitude), expected, 0.1);
}

INSTANTIATE_TEST_SUITE_P (Amounts, MixBlend, ::testing::Values (100.0f, 70.0f, 50.0f, 25.0f, 5.0f));

TEST (MixSwitchOff, MixZeroLeavesOnlyTheFadersAndTheDelay)
{
    ProcessorHarness h;
    compressGently (h);
    h.set (ids::compressorBThreshold, 1.0f);
    h.set (ids::compressorBRatio, 5.0f);
    h.set (ids::inputDrive, 80.0f);
    h.set (ids::driveType, 1.0f);
    h.set (ids::inputHP, 300.0f);
    h.set (ids::inputLP, 3000.0f);
    h.set (ids::outputHP, 300.0f);
    h.set (ids::outputLP, 3000.0f);
    h.set (ids::inputGain, -6.0f);
    h.set (ids::outputGain, 3.0f);
    h.set (ids::mix, 0.0f);
    h.prepare();

    const auto in = signals::noise (2, 24000, 0.5f, 2);
    // The filters start engaged and fade out over 50 ms; measure after that.
    const auto out = h.run (in);
    const int latency = 2 * h.processor().getLookAheadSamples();
    const float inputGain = std::pow (10.0f, -6.0f / 20.0f);
    const float outputGain = std::pow (10.0f, 3.0f / 20.0f);

    for (int ch = 0; ch < 2; ++ch)
        for (int n = 4800; n < in.getNumSamples(); ++n)
            ASSERT_EQ (out.getSample (ch, n), in.getSample (ch, n - latency) * inputGain * outputGain) << n;

    EXPECT_EQ (h.processor().published().lastBlockMaxGainReductionDb[0].load(), 0.0f);
    EXPECT_EQ (h.processor().published().lastBlockMaxGainReductionDb[1].load(), 0.0f);
}

TEST (MixSwitchOff, TheSmallestMixStillRunsTheChain)
{
    // 0.1 % is above the 0.0001 switch-off amount: compressor A stays active.
    ProcessorHarness h;
    compressGently (h);
    h.set (ids::mix, 0.1f);
    h.prepare();
    h.run (signals::sine (2, 48000, 1000.0, h.sampleRate, sineAmplitude));
    EXPECT_NEAR (h.processor().published().lastBlockMaxGainReductionDb[0].load(), 6.0f, 0.12f);
}

TEST (MixRamp, MixChangesGlideOverThirtyMilliseconds)
{
    ProcessorHarness h;
    compressGently (h);
    h.prepare();

    h.run (signals::sine (2, 100 * 512, 1000.0, h.sampleRate, sineAmplitude));
    h.set (ids::mix, 50.0f);

    // The 1 kHz amplitude over 2 ms windows (whole periods) after the change.
    const auto out = h.run (signals::sine (2, 9600, 1000.0, h.sampleRate, sineAmplitude));
    const auto levelAt = [&] (int start)
    {
        return probes::toneAmplitude (out.getReadPointer (0) + start, 96, 1000.0, h.sampleRate) / sineAmplitude;
    };

    const double compressed = std::pow (10.0, -6.0 / 20.0);
    const double half = 0.5 + 0.5 * compressed;
    EXPECT_NEAR (levelAt (0), compressed, 0.02);
    EXPECT_NEAR (levelAt (672), compressed + (half - compressed) * 0.5, 0.02); // centred on 15 ms
    EXPECT_NEAR (levelAt (1440), half, 0.005);                                 // from 30 ms on
}
