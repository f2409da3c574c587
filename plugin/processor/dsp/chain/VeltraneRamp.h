#pragma once

#include "processor/dsp/chain/VeltraneLinearSmoother.h"

#include <vector>

// A smoother's values over one block: a single constant while the smoother is steady,
// otherwise the ramp written out sample by sample. with() hands the values to a loop
// as something indexable, so that the steady case compiles to a loop over a constant.
class VeltraneRamp
{
public:
    struct Constant
    {
        float value;
        float operator[] (int) const noexcept { return value; }
    };

    // Allocates; outside the audio thread's processing.
    void prepare (int capacity) { values.assign ((size_t) capacity, 0.0f); }

    // Advances the smoother by numSamples (at most the prepared capacity): the same
    // values as numSamples calls of getNextValue.
    void take (VeltraneLinearSmoother& smoother, int numSamples) noexcept
    {
        steady = ! smoother.isSmoothing();

        if (steady)
        {
            constant = smoother.getNextValue();
            return;
        }

        for (int j = 0; j < numSamples; ++j)
            values[(size_t) j] = smoother.getNextValue();
    }

    // The product of two smoothers' values per sample, a * (1 - b).
    void takeFadeProduct (VeltraneLinearSmoother& a, VeltraneLinearSmoother& b, int numSamples) noexcept
    {
        steady = ! a.isSmoothing() && ! b.isSmoothing();

        if (steady)
        {
            constant = a.getNextValue() * (1.0f - b.getNextValue());
            return;
        }

        for (int j = 0; j < numSamples; ++j)
            values[(size_t) j] = a.getNextValue() * (1.0f - b.getNextValue());
    }

    bool isSteady() const noexcept { return steady; }
    float operator[] (int j) const noexcept { return steady ? constant : values[(size_t) j]; }

    template <typename Loop>
    void with (Loop&& loop) const noexcept
    {
        if (steady)
            loop (Constant { constant });
        else
            loop (values.data());
    }

private:
    std::vector<float> values;
    float constant = 0.0f;
    bool steady = true;
};
