/*
 * Checks that feeding the compressor history whole runs gives the same finished steps as feeding
 * it one sample at a time. Two histories with the same step length see the same levels and
 * reductions. One is fed per sample through trackLevels and endSample. The other has each run cut
 * into chunks by samplesLeftInStep, and each chunk's maxima go to endRun with the chunk's sample
 * count. Every step that either path reports is collected, and the two lists must match exactly,
 * entry by entry.
 */
#include "processor/dsp/dynamics/VeltraneCompressorHistory.h"
#include "support/SignalProbes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

// The run form of the history against the per-sample form: the same finished steps, in the
// same order, over runs that end inside, at and across step ends.
TEST (CompressorHistory, RunsGiveTheSameStepsAsSingleSamples)
{
    constexpr int stepLength = 48;
    // The runs sum to 517 samples, which is ten whole 48-sample steps and 37 left over. The run of
    // 0 must be a no-op, and the runs of 47, 48, 100 and 200 end before, on and across step ends.
    const std::vector<int> runs { 1, 47, 48, 100, 3, 0, 200, 5, 96, 17 };
    int total = 0;
    for (int n : runs)
        total += n;

    const auto levels = signals::noise (2, total, 0.9f, 11);
    const auto reductions = signals::noise (2, total, 12.0f, 12);
    std::vector<float> a (levels.getReadPointer (0), levels.getReadPointer (0) + total);
    // The NaN sits at sample 60, inside the third run (48..95). On the run path, std::max (x, NaN)
    // returns x, so the NaN drops out of the maxima.
    a[(size_t) 60] = std::numeric_limits<float>::quiet_NaN(); // ignored by both forms

    VeltraneCompressorHistory single, run;
    single.setStepLength (stepLength);
    run.setStepLength (stepLength);

    std::vector<VeltraneCompressorHistory::Step> expected, actual;
    int start = 0;

    for (int length : runs)
    {
        for (int j = start; j < start + length; ++j)
        {
            VeltraneCompressorHistory::Step step;
            single.trackLevels (a[(size_t) j], levels.getSample (1, j));
            if (single.endSample (reductions.getSample (0, j), reductions.getSample (1, j), step))
                expected.push_back (step);
        }

        for (int j = start; j < start + length;)
        {
            // Given the samples left in the current run, returns the length of the next chunk; j
            // then advances by that much.
            const int n = run.samplesLeftInStep (start + length - j);
            VeltraneCompressorHistory::Step maxima;

            for (int i = j; i < j + n; ++i)
            {
                // Levels are gathered as the largest magnitude in the chunk and reductions as the
                // largest signed value, starting from a default Step.
                maxima.levelA = std::max (maxima.levelA, std::abs (a[(size_t) i]));
                maxima.levelB = std::max (maxima.levelB, std::abs (levels.getSample (1, i)));
                maxima.reductionA = std::max (maxima.reductionA, reductions.getSample (0, i));
                maxima.reductionB = std::max (maxima.reductionB, reductions.getSample (1, i));
            }

            VeltraneCompressorHistory::Step step;
            if (run.endRun (maxima, n, step))
                actual.push_back (step);

            j += n;
        }

        start += length;
    }

    ASSERT_EQ (actual.size(), expected.size());
    // 517 / 48 = 10: the 37 samples of the unfinished last step produce no step on either path.
    ASSERT_EQ (expected.size(), (size_t) (total / stepLength));

    for (size_t i = 0; i < expected.size(); ++i)
    {
        // Exact equality: both paths must keep the same maxima to the bit.
        EXPECT_EQ (actual[i].levelA, expected[i].levelA) << "step " << i;
        EXPECT_EQ (actual[i].levelB, expected[i].levelB) << "step " << i;
        EXPECT_EQ (actual[i].reductionA, expected[i].reductionA) << "step " << i;
        EXPECT_EQ (actual[i].reductionB, expected[i].reductionB) << "step " << i;
    }
}
