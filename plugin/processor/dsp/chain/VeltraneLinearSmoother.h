#pragma once

#include "VeltraneJuceCompat.h"

#include <algorithm>

// Linear ramp towards a target over a fixed number of samples. A new target that is
// approximately equal to the current one leaves the running ramp alone.
class VeltraneLinearSmoother
{
public:
    // Sets the ramp length and jumps to the current target.
    void setRampLength (int samples) noexcept
    {
        stepsToTarget = std::max (0, samples);
        setCurrentAndTargetValue (target);
    }

    void setCurrentAndTargetValue (float value) noexcept
    {
        current = target = value;
        countdown = 0;
    }

    void setTargetValue (float value) noexcept { setTargetValue (value, stepsToTarget); }

    // The same over `steps` samples instead of the set length.
    void setTargetValue (float value, int steps) noexcept
    {
        if (veltrane::approximatelyEqual (value, target))
            return;

        if (steps <= 0)
        {
            setCurrentAndTargetValue (value);
            return;
        }

        target = value;
        countdown = steps;
        step = (target - current) / (float) countdown;
    }

    float getNextValue() noexcept
    {
        if (countdown <= 0)
            return target;

        --countdown;
        current = countdown > 0 ? current + step : target;
        return current;
    }

    void skip (int numSamples) noexcept
    {
        if (numSamples >= countdown)
        {
            setCurrentAndTargetValue (target);
            return;
        }

        current += step * (float) numSamples;
        countdown -= numSamples;
    }

    float getCurrentValue() const noexcept { return current; }
    float getTargetValue() const noexcept  { return target; }
    bool isSmoothing() const noexcept      { return countdown > 0; }

private:
    float current = 0.0f, target = 0.0f, step = 0.0f;
    int countdown = 0, stepsToTarget = 0;
};
