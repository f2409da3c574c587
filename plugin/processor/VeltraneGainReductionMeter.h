#pragma once

#include "VeltraneMeterTimes.h"

// Smoothed gain reduction of one compressor for display (dB, >= 0), updated per sample
// with the VU meter's rise and fall times, a block at a time.
class VeltraneGainReductionMeter
{
public:
    // Once per block: the per-sample coefficients for this rate and speed.
    void setTimes (double sampleRate, int speedIndex) noexcept
    {
        const int speed = VeltraneMeterTimes::clampSpeed (speedIndex);
        const double fs = sampleRate > 1.0 ? sampleRate : 1.0;

        if (fs == timesRate && speed == timesSpeed)
            return;

        timesRate = fs;
        timesSpeed = speed;
        rise = VeltraneMeterTimes::approach (1.0, fs, VeltraneMeterTimes::riseSeconds[(std::size_t) speed]);
        fall = VeltraneMeterTimes::approach (1.0, fs, VeltraneMeterTimes::fallSeconds[(std::size_t) speed]);
    }

    float update (float reductionDb) noexcept
    {
        value += (reductionDb > value ? rise : fall) * (reductionDb - value);
        return value;
    }

    // Per sample over a block; null reductions are a block of zeros, which leave a meter
    // at rest where it is.
    float update (const float* reductionsDb, int numSamples) noexcept
    {
        if (reductionsDb == nullptr)
        {
            for (int i = 0; i < numSamples && value != 0.0f; ++i)
                update (0.0f);

            return value;
        }

        for (int i = 0; i < numSamples; ++i)
            update (reductionsDb[i]);

        return value;
    }

    // Two meters over the same block in one loop, so that their recursions overlap.
    static void update (VeltraneGainReductionMeter& first, const float* firstReductionsDb,
                        VeltraneGainReductionMeter& second, const float* secondReductionsDb, int numSamples) noexcept
    {
        if (firstReductionsDb == nullptr || secondReductionsDb == nullptr)
        {
            first.update (firstReductionsDb, numSamples);
            second.update (secondReductionsDb, numSamples);
            return;
        }

        for (int i = 0; i < numSamples; ++i)
        {
            first.update (firstReductionsDb[i]);
            second.update (secondReductionsDb[i]);
        }
    }

    void reset() noexcept { value = 0.0f; }
    float get() const noexcept { return value; }

private:
    float value = 0.0f, rise = 1.0f, fall = 1.0f;
    double timesRate = 0.0;
    int timesSpeed = -1;
};
