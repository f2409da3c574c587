#include "HostDriver.h"
#include "RealtimeGuard.h"
#include "processor/parameters/VeltraneParameterIds.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

namespace ids = VeltraneParameterIds;

//==============================================================================
// The guard itself: each kind of event lands in its own counter, and only on the
// guarded thread.
TEST (RealtimeGuardTest, CountsEachKindOfEventOnTheGuardedThreadOnly)
{
    struct Case
    {
        const char* name;
        void (*action)();
        std::uint64_t RealtimeCounts::* counter;
    };

    static void* volatile escape = nullptr; // keeps the compiler from dropping a new/delete pair
    static std::mutex mutex;
    static juce::CriticalSection section;
    static juce::SpinLock spin;

    const Case cases[] = {
        { "operator new", [] { escape = new int (3); delete static_cast<int*> (escape); }, &RealtimeCounts::allocations },
        { "vector", [] { std::vector<float> v (64); v[3] = 1.0f; }, &RealtimeCounts::allocations },
        { "malloc", [] { escape = std::malloc (32); std::free (escape); }, &RealtimeCounts::deallocations },
        { "std::mutex", [] { std::lock_guard<std::mutex> l (mutex); }, &RealtimeCounts::mutexLocks },
        { "CriticalSection", [] { const juce::ScopedLock l (section); }, &RealtimeCounts::mutexLocks },
        { "SpinLock", [] { const juce::SpinLock::ScopedLockType l (spin); }, &RealtimeCounts::spinLocks },
    };

    for (const auto& c : cases)
    {
        RealtimeGuard guard;
        c.action();
        EXPECT_GE (guard.counts().*(c.counter), 1u) << c.name;
    }

    RealtimeGuard guard;
    std::thread other ([] { escape = new int (4); delete static_cast<int*> (escape); const juce::ScopedLock l (section); });
    other.join();
    const auto counts = guard.counts();
    // Starting the thread allocates here; what the other thread did is not counted.
    EXPECT_EQ (counts.mutexLocks, 0u) << counts;
}

//==============================================================================
// processBlock and processBlockBypassed in every mode, while every parameter is swept
// over both ends and the middle of its range and the editor's requests arrive.
struct ModeCase
{
    const char* name;
    int channels;
    bool analytics;
    bool powerOn;
    bool hostBypass;
};

class RealtimeSafetyTest : public ::testing::TestWithParam<ModeCase> {};

TEST_P (RealtimeSafetyTest, NoAllocationOrLockWhileParametersAndRequestsChange)
{
    const auto mode = GetParam();
    HostDriver host (mode.channels);
    auto& p = host.processor();
    p.requests().analyticsActive = mode.analytics;
    p.requests().analyticsJustEnabled = mode.analytics;

    const int blockSizes[] = { 512, 1, 33, 480, 20000 };
    const float values[] = { 0.0f, 1.0f, 0.5f, 0.13f };
    int blocks = 0;

    for (const char* id : ids::all)
    {
        for (const float value : values)
        {
            host.setNormalised (id, value);
            host.setNormalised (ids::enabled, mode.powerOn ? 1.0f : 0.0f);

            // Requests as the editor makes them: Auto Gain commands, resets, analytics.
            p.requests().autoGain.command = 1 + blocks % 4;
            p.requests().resetRequested = blocks % 7 == 0;
            p.requests().loudnessResetRequested = blocks % 5 == 0;
            p.requests().analyticsJustEnabled = mode.analytics && blocks % 11 == 0;

            for (int b = 0; b < 3; ++b)
                host.block (blockSizes[(size_t) (blocks++ % 5)], mode.hostBypass);
        }
    }

    const auto& total = host.total;
    std::cout << "[ figures  ] " << mode.name << ": " << blocks << " blocks; " << total << std::endl;

    EXPECT_EQ (total.allocations, 0u) << total;
    EXPECT_EQ (total.deallocations, 0u) << total;
    EXPECT_EQ (total.mutexLocks, 0u) << total;

    // The spectrum analysis (whose FFT takes JUCE's spin lock) runs on its own thread.
    EXPECT_EQ (total.spinLocks, 0u) << total;

    EXPECT_FALSE (host.nonFiniteOutput);
}

INSTANTIATE_TEST_SUITE_P (Modes, RealtimeSafetyTest,
    ::testing::Values (ModeCase { "stereo", 2, false, true, false },
                       ModeCase { "mono", 1, false, true, false },
                       ModeCase { "stereo_analytics", 2, true, true, false },
                       ModeCase { "mono_analytics", 1, true, true, false },
                       ModeCase { "power_off", 2, false, false, false },
                       ModeCase { "host_bypass", 2, false, true, true }),
    [] (const auto& mode) { return std::string (mode.param.name); });

//==============================================================================
// The shaper redesigns its character filters in place: full drive sweeps in every
// character, character changes mid-sweep and a new sample rate allocate nothing.
TEST (RealtimeShaperTest, DriveSweepsInEveryCharacterAllocateNothing)
{
    HostDriver host (2);
    host.setNormalised (ids::inputDrive, 0.0f);
    host.setNormalised (ids::mix, 1.0f);

    for (const double rate : { 48000.0, 192000.0 })
    {
        host.prepare (rate, 4096);
        RealtimeCounts total;

        for (int character = 0; character < 4; ++character)
        {
            host.setNormalised (ids::driveType, (float) character / 3.0f);

            // Up and down over the 20 ms ramp, and in small steps as automation moves it.
            for (const float drive : { 1.0f, 0.0f, 0.3f, 0.305f, 0.31f, 0.9f })
            {
                host.setNormalised (ids::inputDrive, drive);
                for (int b = 0; b < 4; ++b)
                    total += host.block (b % 2 == 0 ? 4096 : 37);
            }
        }

        std::cout << "[ figures  ] shaper sweeps at " << rate << " Hz: " << total << std::endl;
        EXPECT_EQ (total.allocations + total.deallocations + total.mutexLocks, 0u) << total;
    }
}
