#include "processor/dsp/metering/VeltranePresenceGate.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
constexpr double fs = 1000.0; // hang 25 samples, restart after 5000 silent samples

struct PresentRun
{
    long long start, length;
    bool restart;
    bool operator== (const PresentRun& o) const { return start == o.start && length == o.length && restart == o.restart; }
};

enum class Runs { present, measured };

// Scans a mono signal in blocks and returns the present (or measured) runs in absolute
// sample positions, joining runs that continue across a block boundary.
std::vector<PresentRun> presentRuns (const std::vector<float>& signal, int blockSize, int preparedBlockSize,
                                     const std::vector<float>* right = nullptr, Runs which = Runs::present)
{
    VeltranePresenceGate gate;
    gate.prepare (fs, preparedBlockSize);
    std::vector<PresentRun> runs;

    for (size_t start = 0; start < signal.size(); start += (size_t) blockSize)
    {
        const float* channels[] = { signal.data() + start, right == nullptr ? nullptr : right->data() + start };
        gate.scan (channels, right == nullptr ? 1 : 2, (int) std::min<size_t> ((size_t) blockSize, signal.size() - start));

        const auto spans = which == Runs::present ? VeltranePresenceGate::Spans { gate.begin(), gate.end() } : gate.measured();

        for (const auto& span : spans)
        {
            const auto at = (long long) start + span.start;

            if (! runs.empty() && ! span.restart && runs.back().start + runs.back().length == at)
                runs.back().length += span.length;
            else
                runs.push_back ({ at, span.length, span.restart });
        }
    }

    return runs;
}

std::vector<float> soundAndSilence (std::initializer_list<std::pair<int, float>> parts)
{
    std::vector<float> signal;
    for (const auto& [length, level] : parts)
        signal.insert (signal.end(), (size_t) length, level);
    return signal;
}
} // namespace

TEST (PresenceGate, OpensOnSoundHoldsOverShortSilencesAndRestartsAfterFiveSeconds)
{
    struct Case
    {
        const char* name;
        std::vector<float> signal;
        std::vector<PresentRun> expected;
    };
    const float loud = 0.1f, quiet = 0.000005f;

    const Case cases[] = {
        { "silence before the first sound counts for nothing", soundAndSilence ({ { 300, 0.0f }, { 10, loud } }), { { 300, 10, false } } },
        { "a pause within the hang stays present", soundAndSilence ({ { 10, loud }, { 20, quiet }, { 10, loud } }), { { 0, 40, false } } },
        { "a longer pause holds the meters after the hang",
          soundAndSilence ({ { 10, loud }, { 100, 0.0f }, { 10, loud } }),
          { { 0, 35, false }, { 110, 10, false } } },
        { "just under five seconds of silence does not restart",
          soundAndSilence ({ { 10, loud }, { 4999, 0.0f }, { 10, loud } }),
          { { 0, 35, false }, { 5009, 10, false } } },
        { "five seconds of silence restart",
          soundAndSilence ({ { 10, loud }, { 5000, 0.0f }, { 10, loud } }),
          { { 0, 35, false }, { 5010, 10, true } } },
    };

    for (const auto& c : cases)
        for (int block : { 1, 7, 64, 8192 })
        {
            SCOPED_TRACE (std::string (c.name) + " / block " + std::to_string (block));
            EXPECT_EQ (presentRuns (c.signal, block, block), c.expected);
        }
}

// A block longer than prepared for joins its surplus spans into the last one: nothing is
// written past the list, and a restart in the surplus still reaches the meters.
TEST (PresenceGate, ABlockLongerThanPreparedJoinsItsLastSpans)
{
    // Ten clicks 200 samples apart (ten spans; room for four), five seconds of silence, a click.
    std::vector<float> signal;

    for (int click = 0; click < 10; ++click)
    {
        signal.push_back (0.1f);
        signal.insert (signal.end(), 200, 0.0f);
    }

    signal.insert (signal.end(), 5000, 0.0f);
    signal.push_back (0.1f);

    VeltranePresenceGate gate;
    gate.prepare (fs, 64);
    const float* channels[] = { signal.data() };
    ASSERT_TRUE (gate.scan (channels, 1, (int) signal.size()));

    EXPECT_EQ (gate.end() - gate.begin(), 4);
    EXPECT_TRUE (gate.restarts());
    EXPECT_EQ (gate.begin()->start, 0);
    EXPECT_EQ ((gate.end() - 1)->start + (gate.end() - 1)->length, (int) signal.size());
}

// Long runs of sound and silence in two channels: the louder channel decides, sample by
// sample, wherever the runs fall against the blocks.
TEST (PresenceGate, TheLouderChannelDecidesInLongRuns)
{
    const float loud = 0.1f, quiet = 0.000005f;
    // Left: sound, then silence; right: silence, then sound overlapping the left's end,
    // then a long silence with one quiet crossing, then sound in both after the hang.
    const auto left = soundAndSilence ({ { 700, loud }, { 1500, 0.0f }, { 3, -loud }, { 797, 0.0f } });
    const auto right = soundAndSilence ({ { 650, quiet }, { 413, -loud }, { 1137, quiet }, { 800, 0.0f } });
    const std::vector<PresentRun> expected { { 0, 1063 + 25, false }, { 2200, 3 + 25, false } };

    for (int block : { 1, 31, 32, 33, 512, 8192 })
    {
        SCOPED_TRACE (block);
        EXPECT_EQ (presentRuns (left, block, block, &right), expected);
        EXPECT_EQ (presentRuns (right, block, block, &left), expected);
    }
}

// The loudness measurement runs from the first sound through every silence, until five
// seconds of silence have passed; the next sound restarts it.
TEST (PresenceGate, MeasurementRunsThroughSilencesUntilFiveSeconds)
{
    struct Case
    {
        const char* name;
        std::vector<float> signal;
        std::vector<PresentRun> expected;
    };
    const float loud = 0.1f;

    const Case cases[] = {
        { "silence before the first sound counts for nothing", soundAndSilence ({ { 300, 0.0f }, { 10, loud } }), { { 300, 10, false } } },
        { "a pause between sounds counts", soundAndSilence ({ { 10, loud }, { 100, 0.0f }, { 10, loud } }), { { 0, 120, false } } },
        { "the silence after the sound counts until five seconds have passed",
          soundAndSilence ({ { 10, loud }, { 6000, 0.0f } }),
          { { 0, 10 + 4999, false } } },
        { "just under five seconds of silence continue",
          soundAndSilence ({ { 10, loud }, { 4999, 0.0f }, { 10, loud } }),
          { { 0, 5019, false } } },
        { "five seconds of silence restart",
          soundAndSilence ({ { 10, loud }, { 5000, 0.0f }, { 10, loud } }),
          { { 0, 10 + 4999, false }, { 5010, 10, true } } },
    };

    for (const auto& c : cases)
        for (int block : { 1, 7, 64, 8192 })
        {
            SCOPED_TRACE (std::string (c.name) + " / block " + std::to_string (block));
            EXPECT_EQ (presentRuns (c.signal, block, block, nullptr, Runs::measured), c.expected);
        }
}
