#include "HostDriver.h"
#include "RealtimeGuard.h"
#include "processor/VeltraneParameterIds.h"
#include "processor/VeltraneShaper.h"

#include <gtest/gtest.h>
#include <juce_dsp/juce_dsp.h>

#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

namespace ids = VeltraneParameterIds;

namespace
{
// Heap allocations made by constructing one shaper-style coefficient object.
std::uint64_t allocationsPerCoefficientObject()
{
    RealtimeGuard guard;
    juce::dsp::IIR::Coefficients<float>::Ptr c = new juce::dsp::IIR::Coefficients<float> (1.0f, 0.5f, 0.2f, 1.0f, 0.1f, 0.1f);
    return guard.counts().allocations;
}
} // namespace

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

TEST (RealtimeGuardTest, AttributesHeapTrafficUnderTheShaperToItsOwnCounter)
{
    VeltraneShaper shaper;
    shaper.prepare (48000.0);

    RealtimeGuard guard;
    shaper.shapeSample (0, VeltraneShaper::roundMe, 0.1f, 0.5f, 1.0f);
    const auto counts = guard.counts();

    EXPECT_GT (counts.shaperAllocations, 0u) << counts;
    EXPECT_EQ (counts.allocations, 0u) << counts;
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
    p.analyticsActive = mode.analytics;
    p.analyticsJustEnabled = mode.analytics;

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
            p.autoGainCommand = 1 + blocks % 4;
            p.resetRequested = blocks % 7 == 0;
            p.loudnessResetRequested = blocks % 5 == 0;
            p.analyticsJustEnabled = mode.analytics && blocks % 11 == 0;

            for (int b = 0; b < 3; ++b)
                host.block (blockSizes[(size_t) (blocks++ % 5)], mode.hostBypass);
        }
    }

    const auto& total = host.total;
    std::cout << "[ figures  ] " << mode.name << ": " << blocks << " blocks; " << total << std::endl;

    EXPECT_EQ (total.allocations, 0u) << total;
    EXPECT_EQ (total.deallocations, 0u) << total;
    EXPECT_EQ (total.mutexLocks, 0u) << total;

    // The analyser's FFT is the only user of JUCE's spin lock: at most one uncontended
    // entry per analysed block, and none without the analytics view.
    if (mode.analytics && mode.powerOn && ! mode.hostBypass)
        EXPECT_LE (total.spinLocks, (std::uint64_t) blocks) << total;
    else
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
// The one allowed exception: the shaper designs new coefficient objects only while its
// drive, character or sample rate moves, at most once per slot and filter for each
// refresh step of the drive, and never in steady blocks.
TEST (RealtimeShaperExceptionTest, CoefficientObjectsOnlyWhileTheDriveMovesAndBounded)
{
    HostDriver host (2);
    host.setNormalised (ids::driveType, 1.0f / 3.0f); // "ROUND ME": five filters per slot
    host.setNormalised (ids::inputDrive, 0.0f);
    host.setNormalised (ids::mix, 1.0f);
    host.prepare (48000.0, 512);

    const auto steady = [&host]
    {
        RealtimeCounts counts;
        for (int b = 0; b < 20; ++b)
            counts += host.block (512);
        return counts;
    };

    host.setNormalised (ids::inputDrive, 0.01f);
    steady();
    const auto atRest = steady();
    EXPECT_EQ (atRest.shaperAllocations + atRest.shaperDeallocations, 0u) << atRest;

    // A full sweep of the drive over its 20 ms ramp.
    host.setNormalised (ids::inputDrive, 1.0f);
    const auto sweep = steady();
    const std::uint64_t refreshSteps = 1 + 200; // one per 0.005 of drive
    const std::uint64_t bound = refreshSteps * 4 /* slots */ * 5 /* filters */ * allocationsPerCoefficientObject();

    std::cout << "[ figures  ] drive sweep: " << sweep << "; bound " << bound << std::endl;
    EXPECT_GT (sweep.shaperAllocations, 0u) << sweep;
    EXPECT_LE (sweep.shaperAllocations, bound) << sweep;
    EXPECT_LE (sweep.shaperDeallocations, bound) << sweep;
    EXPECT_EQ (sweep.allocations + sweep.deallocations + sweep.mutexLocks, 0u) << sweep;

    const auto after = steady();
    EXPECT_EQ (after.shaperAllocations + after.shaperDeallocations, 0u) << after;
}
