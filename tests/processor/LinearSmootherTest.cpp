/*
 * Tests VeltraneLinearSmoother and VeltraneRamp. The smoother moves linearly to a target over a
 * set number of getNextValue calls and restarts from its current value when the target changes. It
 * ignores targets equal to the current one within float tolerance, and jumps at once when the ramp
 * length is zero. VeltraneRamp fills a block with a smoother's next values (take), or with one
 * smoother times one minus another (takeFadeProduct). Its entries must equal the values from
 * sample-by-sample getNextValue calls in the same order.
 */
#include "processor/dsp/chain/VeltraneLinearSmoother.h"
#include "processor/dsp/chain/VeltraneRamp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

TEST (LinearSmoother, RampsLinearlyOverItsLengthAndHolds)
{
    VeltraneLinearSmoother s;
    s.setRampLength (4);
    s.setCurrentAndTargetValue (0.0f);
    s.setTargetValue (1.0f);

    // A length of 4 from 0 to 1 gives steps of 0.25. After the fourth call the value holds at the
    // target.
    const float expected[] = { 0.25f, 0.5f, 0.75f, 1.0f, 1.0f, 1.0f };
    for (float e : expected)
        EXPECT_FLOAT_EQ (s.getNextValue(), e);
    EXPECT_FALSE (s.isSmoothing());
}

TEST (LinearSmoother, NewTargetRestartsTheRampFromTheCurrentValue)
{
    VeltraneLinearSmoother s;
    s.setRampLength (4);
    s.setCurrentAndTargetValue (0.0f);
    s.setTargetValue (1.0f);
    s.getNextValue();
    s.getNextValue(); // 0.5

    // The restart runs from the current 0.5 over a new 4 steps of 0.125, not from the old ramp's
    // start.
    s.setTargetValue (0.0f);
    EXPECT_FLOAT_EQ (s.getNextValue(), 0.375f);
    EXPECT_FLOAT_EQ (s.getNextValue(), 0.25f);
    EXPECT_FLOAT_EQ (s.getNextValue(), 0.125f);
    // Exact comparison: the last step must land on the target itself.
    EXPECT_EQ (s.getNextValue(), 0.0f);
}

TEST (LinearSmoother, ApproximatelyEqualTargetsLeaveTheRunningRampAlone)
{
    VeltraneLinearSmoother s;
    s.setRampLength (10);
    s.setCurrentAndTargetValue (0.0f);
    s.setTargetValue (1.0f);
    // After one step of 0.1 the current value is 0.1. The next value, 0.2, shows the original step
    // was kept.
    s.getNextValue();

    // Within max(|a|, |b|) * 2^-23 of the current target: the ramp keeps its course.
    s.setTargetValue (std::nextafter (1.0f, 2.0f));
    EXPECT_FLOAT_EQ (s.getNextValue(), 0.2f);
    EXPECT_EQ (s.getTargetValue(), 1.0f);

    // A real difference restarts it.
    s.setTargetValue (1.001f);
    EXPECT_NE (s.getTargetValue(), 1.0f);

    // Near zero only differences beyond the smallest normal count.
    VeltraneLinearSmoother z;
    z.setRampLength (10);
    z.setCurrentAndTargetValue (0.0f);
    z.setTargetValue (std::numeric_limits<float>::denorm_min());
    EXPECT_EQ (z.getTargetValue(), 0.0f);
}

TEST (LinearSmoother, RampShorterThanOneSampleJumps)
{
    VeltraneLinearSmoother s;
    s.setRampLength (0);
    s.setCurrentAndTargetValue (0.0f);
    s.setTargetValue (0.7f);
    // With no ramp length, setTargetValue moves the current value at once, before any
    // getNextValue.
    EXPECT_EQ (s.getCurrentValue(), 0.7f);
    EXPECT_EQ (s.getNextValue(), 0.7f);
}

TEST (SmootherRamp, BlocksGiveTheSmoothersOwnValuesSampleBySample)
{
    // Ramps that start, end and restart inside blocks of every size, read both ways.
    for (const int blockSize : { 1, 7, 100, 512 })
    {
        SCOPED_TRACE (testing::Message() << "block size " << blockSize);
        VeltraneLinearSmoother single, blocked, singleFade, blockedFade;
        for (auto* s : { &single, &blocked, &singleFade, &blockedFade })
            s->setRampLength (300);

        VeltraneRamp ramp, product;
        ramp.prepare (blockSize);
        product.prepare (blockSize);

        // Enough blocks to cover at least 2000 samples.
        for (int block = 0; block < 2000 / blockSize + 1; ++block)
        {
            const int n = block * blockSize;
            // True for the block at or just after each multiple of 700. With 512-sample blocks,
            // targets change at n = 0, 1024 and 1536.
            if (n % 700 < blockSize)
            {
                // n % 3 makes the target 0, 0.4 or 0.8. The fade smoothers head to the complement.
                const float target = (float) (n % 3) * 0.4f;
                single.setTargetValue (target);
                blocked.setTargetValue (target);
                singleFade.setTargetValue (1.0f - target);
                blockedFade.setTargetValue (1.0f - target);
            }

            // take and takeFadeProduct each consume blockSize values from `blocked`. The
            // references below advance `single` twice per block in the same order.
            ramp.take (blocked, blockSize);
            product.takeFadeProduct (blocked, blockedFade, blockSize);
            // takeFadeProduct advanced `blocked` again: keep the references in step.
            std::vector<float> expected ((size_t) blockSize), expectedProduct ((size_t) blockSize);

            for (int j = 0; j < blockSize; ++j)
                expected[(size_t) j] = single.getNextValue();

            for (int j = 0; j < blockSize; ++j)
                expectedProduct[(size_t) j] = single.getNextValue() * (1.0f - singleFade.getNextValue());

            for (int j = 0; j < blockSize; ++j)
            {
                ASSERT_EQ (ramp[j], expected[(size_t) j]) << "sample " << n + j;
                ASSERT_EQ (product[j], expectedProduct[(size_t) j]) << "sample " << n + j;
            }

            // Reads the same block through `with`, whose callback must see the same last value.
            ramp.with ([&] (auto values) { ASSERT_EQ (values[blockSize - 1], expected.back()); });
        }
    }
}
