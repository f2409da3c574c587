#pragma once

#include <algorithm>
#include <cmath>

// Running maxima of the compressors' input levels and gain reductions over one
// history step (a fixed number of samples).
class VeltraneCompressorHistory
{
public:
    struct Step
    {
        float levelA = 0.0f, reductionA = 0.0f, levelB = 0.0f, reductionB = 0.0f;
    };

    void setStepLength (int samples) noexcept { stepLength = std::max (1, samples); }

    void clear() noexcept
    {
        current = {};
        counter = 0;
    }

    // Per channel: compressor A's input and compressor B's input (A's output).
    void trackLevels (float inputA, float inputB) noexcept
    {
        current.levelA = std::max (current.levelA, std::abs (inputA));
        current.levelB = std::max (current.levelB, std::abs (inputB));
    }

    // Once per sample after the channels; true when the step is complete, with its
    // maxima in `finished` and the accumulators cleared.
    bool endSample (float reductionA, float reductionB, Step& finished) noexcept
    {
        current.reductionA = std::max (current.reductionA, reductionA);
        current.reductionB = std::max (current.reductionB, reductionB);

        if (++counter < stepLength)
            return false;

        finished = current;
        clear();
        return true;
    }

    // How many of `available` samples still belong to the current step.
    int samplesLeftInStep (int available) const noexcept { return std::min (available, stepLength - counter); }

    // A run of n samples inside the current step whose maxima are in `run`; the same as
    // trackLevels and endSample over each of them. True when the step is complete.
    bool endRun (const Step& run, int n, Step& finished) noexcept
    {
        current.levelA = std::max (current.levelA, run.levelA);
        current.levelB = std::max (current.levelB, run.levelB);
        current.reductionA = std::max (current.reductionA, run.reductionA);
        current.reductionB = std::max (current.reductionB, run.reductionB);
        counter += n;

        if (counter < stepLength)
            return false;

        finished = current;
        clear();
        return true;
    }

private:
    Step current;
    int counter = 0;
    int stepLength = 1;
};
