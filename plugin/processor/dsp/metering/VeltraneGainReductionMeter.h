#pragma once

#include "processor/dsp/metering/VeltraneMeterTimes.h"

// Smoothed gain reduction of one compressor for display (dB, >= 0), updated per sample
// with the VU meter's rise and fall times.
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

    void reset() noexcept { value = 0.0f; }
    float get() const noexcept { return value; }

private:
    float value = 0.0f, rise = 1.0f, fall = 1.0f;
    double timesRate = 0.0;
    int timesSpeed = -1;
};
