#pragma once

#include "processor/dsp/chain/VeltraneDelayLine.h"
#include "processor/dsp/filters/VeltraneInputFilters.h"
#include "processor/dsp/chain/VeltraneLinearSmoother.h"
#include "processor/dsp/chain/VeltraneRamp.h"

// The head of the chain: the raw input delayed by the chain's latency (for the power
// and bypass crossfades), the input fader and the input filters on the main and the
// detector path.
class VeltraneInputStage
{
public:
    // Allocates; outside the audio thread's processing. The filters start at rest.
    void prepare (double sampleRate, int lookAhead, int capacity, float highPassHz, float lowPassHz);
    // The delay line and the filter states back to rest.
    void reset() noexcept;

    struct Targets
    {
        float gain, highPassHz, lowPassHz;
        bool chainOn, highPassSidechain, lowPassSidechain;
    };

    // Once per block; `snap` jumps the fader to the new gain.
    void setTargets (const Targets& targets, bool snap) noexcept;

    // channels: the input, replaced by the main path; raw: receives the input delayed
    // by twice the look-ahead; detector: set to the detector path, which is either
    // channels[k] itself (the same samples) or spare[k].
    void process (float* const* channels, float* const* raw, float** detector, float* const* spare,
                  int numChannels, int numSamples) noexcept;

private:
    VeltraneDelayLine rawDelay;
    VeltraneLinearSmoother gainSmoother;
    VeltraneRamp gain;
    VeltraneInputFilters filters;
};
