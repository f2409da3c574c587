#include "processor/dsp/chain/VeltraneInputStage.h"

#include <cmath>

void VeltraneInputStage::prepare (double sampleRate, int lookAhead, int capacity, float highPassHz, float lowPassHz)
{
    rawDelay.prepare (2 * lookAhead + 1);
    gainSmoother.setRampLength ((int) std::floor (0.01 * sampleRate));
    gain.prepare (capacity);
    filters.prepare (sampleRate, highPassHz, lowPassHz);
}

void VeltraneInputStage::reset() noexcept
{
    rawDelay.clear();
    filters.reset();
}

void VeltraneInputStage::setTargets (const Targets& t, bool snap) noexcept
{
    gainSmoother.setTargetValue (t.gain);

    if (snap)
        gainSmoother.setCurrentAndTargetValue (gainSmoother.getTargetValue());

    filters.setTargets (t.highPassHz, t.lowPassHz, t.chainOn, t.highPassSidechain, t.lowPassSidechain);
}

void VeltraneInputStage::process (float* const* channels, float* const* raw, float** detector, float* const* spare,
                                  int numChannels, int numSamples) noexcept
{
    rawDelay.process (channels, raw, numChannels, numSamples);

    gain.take (gainSmoother, numSamples);
    gain.with ([&] (auto g)
    {
        for (int k = 0; k < numChannels; ++k)
            for (int j = 0; j < numSamples; ++j)
                channels[k][j] = channels[k][j] * g[j];
    });

    // Filters out of the signal for the whole block would pass every sample unchanged.
    if (filters.isIdle())
    {
        for (int k = 0; k < numChannels; ++k)
            detector[k] = channels[k];
        return;
    }

    const bool ownDetectorPath = filters.process (channels, spare, numChannels, numSamples);

    for (int k = 0; k < numChannels; ++k)
        detector[k] = ownDetectorPath ? spare[k] : channels[k];
}
