#include "processor/parameters/VeltraneParameterIds.h"
#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

namespace ids = VeltraneParameterIds;

// After a restart of the transport or a release of the host's bypass the plug-in plays
// current audio only: nothing its delay lines, filters or compressors held from before.
namespace
{
// A chain that holds signal in every stage.
void everyStageOn (ProcessorHarness& h)
{
    h.set (ids::inputHP, 120.0f);
    h.set (ids::outputLP, 9000.0f);
    h.set (ids::inputDrive, 70.0f);
    h.set (ids::compressorAThreshold, 0.8f);
    h.set (ids::compressorBThreshold, 0.6f);
    h.set (ids::mix, 80.0f);
    h.prepare();
}

float largest (const juce::AudioBuffer<float>& b)
{
    return std::max (b.getMagnitude (0, 0, b.getNumSamples()), b.getMagnitude (1, 0, b.getNumSamples()));
}
} // namespace

TEST (Restart, ResetForgetsTheAudioButKeepsParametersMetersAndLoudness)
{
    ProcessorHarness h;
    everyStageOn (h);
    h.run (signals::noise (2, 48000, 0.5f, 4));

    auto& p = h.processor();
    const float integrated = p.published().integratedLufs.load();
    const float peakHold = p.published().peakHoldDb[1][0].load();
    ASSERT_GT (integrated, -70.0f);

    p.reset();

    EXPECT_EQ (p.published().integratedLufs.load(), integrated);
    EXPECT_EQ (p.published().peakHoldDb[1][0].load(), peakHold);
    EXPECT_NEAR (h.get (ids::inputDrive), 70.0f, 0.01f);

    juce::AudioBuffer<float> silence (2, 4096);
    silence.clear();
    EXPECT_EQ (largest (h.run (silence)), 0.0f);
}

TEST (Restart, ReleasingTheHostBypassPlaysCurrentAudio)
{
    ProcessorHarness h;
    everyStageOn (h);
    h.run (signals::noise (2, 48000, 0.5f, 4));

    // Behind the bypass: silence for 100 ms (the delayed input, old for the first 2f
    // samples); then released. What the filters still ring of the noise after 100 ms
    // lies far below -120 dB; old audio from the delay lines would be at -6 dB.
    juce::AudioBuffer<float> silence (2, 4800);
    silence.clear();
    h.run (silence, true);
    EXPECT_LT (largest (h.run (silence)), 1.0e-6f);
}

TEST (Restart, EngagingTheHostBypassLeavesTheMetersWhereTheyWere)
{
    ProcessorHarness h;
    h.run (signals::noise (2, 24000, 0.5f, 4));
    const float peak = h.processor().published().blockPeakDb[1][0].load();
    const float momentary = h.processor().published().momentaryLufs.load();

    h.run (signals::noise (2, 24000, 0.05f, 5), true);
    EXPECT_EQ (h.processor().published().blockPeakDb[1][0].load(), peak);
    EXPECT_EQ (h.processor().published().momentaryLufs.load(), momentary);
}
