#include "HostDriver.h"
#include "HostEditor.h"
#include "processor/parameters/VeltraneParameterIds.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <cmath>
#include <random>
#include <thread>

namespace ids = VeltraneParameterIds;

namespace
{
constexpr float inputPeak = 0.5f;

int expectedLatency (double sampleRate)
{
    return 2 * std::max (1, (int) std::nearbyint (0.003 * sampleRate));
}

// The most any setting can raise a signal: both faders and both make-up gains at their
// tops, plus 40 dB for the shaper, the filters' resonances and automatic make-up.
float outputBound (VeltraneAudioProcessor& p)
{
    float db = 40.0f;
    for (const char* id : { ids::inputGain, ids::outputGain, ids::compressorAMakeup, ids::compressorBMakeup })
        db += p.parameters.getParameterRange (id).end;
    return inputPeak * juce::Decibels::decibelsToGain (db);
}

void expectSoundOutput (HostDriver& host, const char* what)
{
    EXPECT_FALSE (host.nonFiniteOutput) << what;
    EXPECT_LE (host.largestOutput, outputBound (host.processor())) << what;
    EXPECT_EQ (host.processor().getLatencySamples(), expectedLatency (host.processor().published().sampleRate.load())) << what;
}

// Once power is off and the fade is over, an impulse comes out exactly 2f samples late.
void expectImpulseDelayedByLatency (HostDriver& host)
{
    auto& p = host.processor();
    host.setNormalised (ids::enabled, 0.0f);
    const int settle = (int) (0.05 * p.published().sampleRate.load());
    host.block (settle, false, 0.0f);
    host.block (settle, false, 0.0f);

    const int latency = p.getLatencySamples();
    juce::AudioBuffer<float> impulse (host.numChannels, latency + 64);
    impulse.clear();
    for (int ch = 0; ch < host.numChannels; ++ch)
        impulse.setSample (ch, 0, 1.0f);

    juce::MidiBuffer midi;
    p.processBlock (impulse, midi);

    for (int ch = 0; ch < host.numChannels; ++ch)
    {
        EXPECT_EQ (impulse.getSample (ch, latency), 1.0f) << "channel " << ch;
        EXPECT_EQ (impulse.getMagnitude (ch, 0, latency), 0.0f) << "channel " << ch;
    }

    host.setNormalised (ids::enabled, 1.0f);
}

// A host thread that processes blocks until told to stop.
class AudioThread
{
public:
    explicit AudioThread (HostDriver& h) : host (h), thread ([this] { run(); }) {}
    ~AudioThread() { stop(); }

    void stop()
    {
        running = false;
        if (thread.joinable())
            thread.join();
    }

    std::atomic<int> blocks { 0 };

private:
    void run()
    {
        const int sizes[] = { 512, 64, 1, 333 };
        while (running)
            host.block (sizes[blocks++ % 4]);
    }

    HostDriver& host;
    std::atomic<bool> running { true };
    std::thread thread;
};
} // namespace

//==============================================================================
// Block lengths a host may send, each in the three modes: 0, 1, odd, longer than
// prepared and longer than the processor's internal capacity.
TEST (HostAbuseTest, EveryBlockLengthInEveryMode)
{
    struct Mode { const char* name; bool powerOn, hostBypass; };
    const Mode modes[] = { { "power on", true, false }, { "power off", false, false }, { "host bypass", true, true } };
    const int lengths[] = { 0, 1, 7, 127, 511, 513, 1536, 40000, 0, 1 };

    for (const auto& mode : modes)
    {
        HostDriver host (2, 48000.0, 512);
        host.setNormalised (ids::inputDrive, 0.6f);
        host.setNormalised (ids::compressorAThreshold, 0.2f);
        host.setNormalised (ids::enabled, mode.powerOn ? 1.0f : 0.0f);

        for (const int n : lengths)
            host.block (n, mode.hostBypass, inputPeak);

        expectSoundOutput (host, mode.name);
        EXPECT_EQ (host.total.allocations + host.total.deallocations + host.total.mutexLocks, 0u) << mode.name;
        expectImpulseDelayedByLatency (host);
    }
}

TEST (HostAbuseTest, RepeatedPrepareAcrossRatesAndBlockSizes)
{
    HostDriver host (2, 44100.0, 512);
    host.setNormalised (ids::inputDrive, 0.8f);
    host.setNormalised (ids::outputHP, 0.5f);

    const double rates[] = { 22050.0, 192000.0, 44100.0, 96000.0, 32000.0, 176400.0, 88200.0, 48000.0 };
    const int blockSizes[] = { 64, 4096, 37, 512, 1024, 16, 8192, 480 };

    for (size_t i = 0; i < std::size (rates); ++i)
    {
        host.prepare (rates[i], blockSizes[i]);
        EXPECT_EQ (host.processor().getLatencySamples(), expectedLatency (rates[i])) << rates[i];

        for (const int n : { blockSizes[i], 1, 2 * blockSizes[i] + 3, blockSizes[i] / 2 })
            host.block (n);

        // A second prepare at the same rate without processing in between.
        host.prepare (rates[i], blockSizes[(i + 3) % std::size (blockSizes)]);
        host.block (blockSizes[i]);
        expectSoundOutput (host, juce::String (rates[i]).toRawUTF8());
    }

    expectImpulseDelayedByLatency (host);
}

TEST (HostAbuseTest, LayoutSwitchesAndBuffersWithOtherChannelCounts)
{
    HostDriver host (2);
    host.setNormalised (ids::inputDrive, 0.7f);

    for (int round = 0; round < 6; ++round)
    {
        const int channels = round % 2 == 0 ? 1 : 2;
        host.setLayout (channels);
        host.prepare (round % 3 == 0 ? 44100.0 : 48000.0, 256);

        for (int b = 0; b < 8; ++b)
            host.block (256);

        expectSoundOutput (host, channels == 1 ? "mono" : "stereo");
    }

    // A buffer wider than the layout: the channels past the second pass untouched.
    auto& p = host.processor();
    juce::AudioBuffer<float> wide (4, 300);
    for (int ch = 0; ch < 4; ++ch)
        for (int i = 0; i < 300; ++i)
            wide.setSample (ch, i, 0.25f * std::sin (0.01f * (float) (i * (ch + 1))));

    const juce::AudioBuffer<float> before (wide);
    juce::MidiBuffer midi;
    p.processBlock (wide, midi);

    for (int ch = 2; ch < 4; ++ch)
        for (int i = 0; i < 300; ++i)
            ASSERT_EQ (wide.getSample (ch, i), before.getSample (ch, i)) << "channel " << ch << " sample " << i;

    // And a buffer with no channels at all.
    juce::AudioBuffer<float> empty (0, 128);
    p.processBlock (empty, midi);
    p.processBlockBypassed (empty, midi);
}

// Every parameter gets a new value every block, a third of them at an end of the range;
// power and host bypass flip every block.
TEST (HostAbuseTest, RandomParametersPowerAndBypassEveryBlock)
{
    HostDriver host (2);
    std::mt19937 random (11);
    std::uniform_real_distribution<float> unit (0.0f, 1.0f);
    const int sizes[] = { 512, 1, 97, 2048 };

    for (int b = 0; b < 1200; ++b)
    {
        for (const char* id : ids::all)
        {
            const float pick = unit (random);
            host.setNormalised (id, pick < 0.15f ? 0.0f : pick < 0.3f ? 1.0f : unit (random));
        }

        host.setNormalised (ids::enabled, b % 2 == 0 ? 1.0f : 0.0f);
        host.block (sizes[b % 4], b % 3 == 2);
    }

    expectSoundOutput (host, "random parameters");
    std::cout << "[ figures  ] random parameters: largest output " << host.largestOutput
              << ", bound " << outputBound (host.processor()) << "; " << host.total << std::endl;
    EXPECT_EQ (host.total.allocations + host.total.deallocations + host.total.mutexLocks, 0u) << host.total;
}

//==============================================================================
// The message thread works on the processor while the audio thread plays.
TEST (HostAbuseTest, EditorOpenedAndClosedWhileAudioRuns)
{
    HostDriver host (2);
    host.setNormalised (ids::inputDrive, 0.4f);
    auto& p = host.processor();
    AudioThread audio (host);

    for (int round = 0; round < 12; ++round)
    {
        auto editor = openHostEditor (p);
        ASSERT_NE (editor, nullptr);

        // Analytics on and off as the view switches, timer ticks and a paint.
        p.requests().analyticsJustEnabled = true;
        p.requests().analyticsActive = round % 2 == 0;
        juce::MessageManager::getInstance()->runDispatchLoopUntil (40);
        const auto snapshot = editor->createComponentSnapshot (editor->getLocalBounds(), true, 0.5f);
        EXPECT_TRUE (snapshot.isValid());

        editor.reset();
    }

    audio.stop();
    EXPECT_GT (audio.blocks.load(), 0);
    EXPECT_FALSE (p.requests().analyticsActive.load());
    expectSoundOutput (host, "editor");
    EXPECT_EQ (host.total.allocations + host.total.deallocations + host.total.mutexLocks, 0u) << host.total;
}

TEST (HostAbuseTest, StateSavedAndRestoredWhileAudioRuns)
{
    HostDriver host (2);
    auto& p = host.processor();

    juce::MemoryBlock original;
    p.getStateInformation (original);

    // A second instance with other settings supplies the other state.
    HostDriver other (2);
    for (const char* id : ids::all)
        other.setNormalised (id, 0.9f);
    juce::MemoryBlock changed;
    other.processor().getStateInformation (changed);

    AudioThread audio (host);

    for (int round = 0; round < 200; ++round)
    {
        juce::MemoryBlock saved;
        p.getStateInformation (saved);
        EXPECT_GT (saved.getSize(), 8u);

        const auto& next = round % 2 == 0 ? changed : original;
        p.setStateInformation (next.getData(), (int) next.getSize());
        p.requests().autoGain.command = 1 + round % 4;
    }

    audio.stop();
    EXPECT_GT (audio.blocks.load(), 0);
    expectSoundOutput (host, "state");
    EXPECT_EQ (host.total.allocations + host.total.deallocations + host.total.mutexLocks, 0u) << host.total;

    // The last restore was the original state: the processor reads as it did at first.
    juce::MemoryBlock last;
    p.getStateInformation (last);
    EXPECT_EQ (last, original);
}
