#include "HostDriver.h"
#include "HostEditor.h"
#include "processor/parameters/VeltraneParameterIds.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <thread>

namespace ids = VeltraneParameterIds;

// Everything the message thread does to a playing processor at once: an open editor
// whose timer ticks and which paints, the analytics view switched, the host saving and
// restoring state, Auto Gain measured, engaged and cancelled, meters and loudness reset.
// Run under ThreadSanitizer by scripts/tsan.sh; here it checks that audio stays sound and
// that the audio thread neither allocates nor locks meanwhile.
TEST (ConcurrencyTest, MessageThreadWorkWhileAudioPlays)
{
    HostDriver host (2);
    auto& p = host.processor();
    host.setNormalised (ids::inputDrive, 0.5f);
    host.setNormalised (ids::compressorAThreshold, 0.3f);

    juce::MemoryBlock stateA, stateB;
    p.getStateInformation (stateA);
    host.setNormalised (ids::mix, 0.4f);
    p.getStateInformation (stateB);

    std::atomic<bool> running { true };
    std::atomic<int> blocks { 0 };
    std::thread audio ([&]
    {
        while (running)
            host.block ((blocks++ % 3) == 0 ? 64 : 480);
    });

    auto editor = openHostEditor (p);
    ASSERT_NE (editor, nullptr);

    for (int round = 0; round < 40; ++round)
    {
        if (round % 8 == 0)
        {
            p.requests().analyticsJustEnabled = true;
            p.requests().analyticsActive = (round / 8) % 2 == 0;
        }

        p.requests().autoGain.targetDb = -18.0f + (float) (round % 5);
        p.requests().autoGain.command = 1 + round % 4;
        p.requests().resetRequested = round % 13 == 0;
        p.requests().loudnessResetRequested = round % 7 == 0;

        juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
        editor->createComponentSnapshot (editor->getLocalBounds(), true, 0.5f);

        juce::MemoryBlock saved;
        p.getStateInformation (saved);
        const auto& next = round % 2 == 0 ? stateA : stateB;
        p.setStateInformation (next.getData(), (int) next.getSize());
    }

    editor.reset();
    running = false;
    audio.join();

    EXPECT_GT (blocks.load(), 40);
    EXPECT_FALSE (host.nonFiniteOutput);
    EXPECT_EQ (host.total.allocations + host.total.deallocations + host.total.mutexLocks, 0u) << host.total;
}
