#include "processor/VeltraneGainReductionMeter.h"
#include "processor/VeltranePeakVuMeter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
constexpr double fs = 48000.0;

// Feeds `seconds` of a constant-amplitude block signal (optionally with one leading
// sample of `first`) through the meter in blocks of `blockSize`.
void feed (VeltranePeakVuMeter& meter, double seconds, float amplitude, int blockSize, int speed,
           float first = -1.0f, int numChannels = 2)
{
    const int total = (int) std::lround (seconds * fs);
    std::vector<float> left ((size_t) blockSize), right ((size_t) blockSize);

    for (int pos = 0; pos < total; pos += blockSize)
    {
        const int n = std::min (blockSize, total - pos);
        std::fill (left.begin(), left.end(), amplitude);
        std::fill (right.begin(), right.end(), amplitude);
        if (pos == 0 && first >= 0.0f)
            left[0] = right[0] = first;

        const float* channels[] = { left.data(), right.data() };
        meter.update (channels, numChannels, n, fs, speed, true);
    }
}
} // namespace

TEST (MeterBallistics, VuFollowsAStepWithTheSpeedsTimeConstantsAtAnyBlockSize)
{
    struct Case
    {
        int speed;
        double seconds;
        float expectedDb; // -60 * exp(-t / rise)
    };
    const Case cases[] = {
        { 2, 0.040, -60.0f * std::exp (-0.040f / 0.008f) }, // FAST: about -0.4 dB after 40 ms
        { 0, 1.500, -60.0f * std::exp (-1.5f / 0.32f) },    // SLOW: about -0.55 dB after 1.5 s
        { 1, 0.120, -60.0f * std::exp (-1.0f) },            // NORMAL: one time constant
    };

    for (const auto& c : cases)
        for (int block : { 1, 64, 480, 1920 })
        {
            SCOPED_TRACE ("speed " + std::to_string (c.speed) + " / block " + std::to_string (block));
            VeltranePeakVuMeter meter;
            feed (meter, c.seconds, 1.0f, block, c.speed);
            EXPECT_NEAR (meter.vuLevelDb (0), c.expectedDb, 0.01f);
            EXPECT_NEAR (meter.vuLevelDb (1), c.expectedDb, 0.01f);
            EXPECT_EQ (meter.blockPeakDb (0), 0.0f);
        }
}

TEST (MeterBallistics, VuFallsWithTheFallTimeConstant)
{
    VeltranePeakVuMeter meter;
    feed (meter, 1.0, 1.0f, 480, 2); // settled at 0 dB
    feed (meter, 0.18, 0.001f, 480, 2); // -60 dB for one fall time constant
    EXPECT_NEAR (meter.vuLevelDb (0), -60.0f + 60.0f * std::exp (-1.0f), 0.05f);
}

TEST (MeterBallistics, PeakHoldsFiveSecondsThenFalls)
{
    for (int block : { 64, 512, 1000 })
    {
        SCOPED_TRACE (block);
        VeltranePeakVuMeter meter;
        const float quiet = std::pow (10.0f, -40.0f / 20.0f);

        feed (meter, 4.9, quiet, block, 2, 1.0f);
        EXPECT_EQ (meter.peakHoldDb (0), 0.0f);
        EXPECT_NEAR (meter.blockPeakDb (0), -40.0f, 1.0e-4f);

        // 5 s + 0.18 s: one fall time constant from 0 dB towards the -60 floor; the hold
        // ends on a block boundary, so allow one block of fall.
        feed (meter, 0.1 + 0.18, quiet, block, 2);
        const float oneBlockOfFall = 60.0f * std::exp (-1.0f) * (float) (block / fs / 0.18);
        EXPECT_NEAR (meter.peakHoldDb (0), -60.0f + 60.0f * std::exp (-1.0f), oneBlockOfFall + 0.1f);

        // Long after: the held value rests on the current level.
        feed (meter, 2.0, quiet, block, 2);
        EXPECT_NEAR (meter.peakHoldDb (0), -40.0f, 1.0e-3f);
    }
}

TEST (MeterBallistics, MonoUpdatesOnlyTheFirstChannelAndEmptyBlocksReadTheFloor)
{
    VeltranePeakVuMeter meter;
    feed (meter, 0.1, 0.5f, 256, 2, -1.0f, 1);
    EXPECT_GT (meter.vuLevelDb (0), -7.0f);
    EXPECT_EQ (meter.blockPeakDb (1), -60.0f);
    EXPECT_EQ (meter.peakHoldDb (1), -60.0f);
    EXPECT_EQ (meter.vuLevelDb (1), -60.0f);

    const float* channels[] = { nullptr, nullptr };
    meter.update (channels, 2, 0, fs, 2, false);
    EXPECT_EQ (meter.blockPeakDb (0), -60.0f);
}

TEST (MeterBallistics, GainReductionMeterRisesAndFallsWithTheSpeed)
{
    VeltraneGainReductionMeter meter;
    meter.setTimes (fs, 2);

    for (int i = 0; i < (int) (0.008 * fs); ++i)
        meter.update (6.0f);
    EXPECT_NEAR (meter.get(), 6.0f * (1.0f - std::exp (-1.0f)), 0.01f);

    meter.reset();
    EXPECT_EQ (meter.get(), 0.0f);
    for (int i = 0; i < 48000; ++i)
        meter.update (6.0f);
    for (int i = 0; i < (int) (0.18 * fs); ++i)
        meter.update (0.0f);
    EXPECT_NEAR (meter.get(), 6.0f * std::exp (-1.0f), 0.01f);
}
