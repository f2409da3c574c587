#include "processor/dsp/chain/VeltraneOutputStage.h"
#include "processor/dsp/maths/VeltraneOffRule.h"

#include <cmath>

void VeltraneOutputStage::prepare (double sampleRate, int capacity, float highPassHz, float lowPassHz)
{
    const auto samplesFor = [sampleRate] (double seconds) { return (int) std::floor (seconds * sampleRate); };
    mixSmoother.setRampLength (samplesFor (0.03));
    gainSmoother.setRampLength (samplesFor (0.01));
    powerSmoother.setRampLength (samplesFor (0.03));
    hostBypassSmoother.setRampLength (samplesFor (0.03));

    for (auto* ramp : { &mixAmounts, &gains, &powers })
        ramp->prepare (capacity);

    filters.prepare (sampleRate, highPassHz, lowPassHz);
}

void VeltraneOutputStage::reset() noexcept
{
    filters.reset();
}

void VeltraneOutputStage::setTargets (const Targets& t, bool snap) noexcept
{
    mixSmoother.setTargetValue (t.mix);
    gainSmoother.setTargetValue (t.gain);
    powerSmoother.setTargetValue (t.enabled ? 1.0f : 0.0f);
    filters.setTargets (t.highPassHz, t.lowPassHz, t.chainOn);

    if (snap)
        for (auto* s : { &mixSmoother, &gainSmoother, &powerSmoother, &hostBypassSmoother })
            s->setCurrentAndTargetValue (s->getTargetValue());
}

bool VeltraneOutputStage::isFullyOff() const noexcept
{
    return powerSmoother.getTargetValue() <= 0.0f && VeltraneOffRule::isOff (powerSmoother.getCurrentValue());
}

void VeltraneOutputStage::mix (float* const* wet, const float* const* dry, int numChannels, int numSamples) noexcept
{
    mixAmounts.take (mixSmoother, numSamples);
    mixAmounts.with ([&] (auto amount)
    {
        for (int k = 0; k < numChannels; ++k)
            for (int j = 0; j < numSamples; ++j)
                wet[k][j] = dry[k][j] + amount[j] * (wet[k][j] - dry[k][j]);
    });

    if (! filters.isIdle())
        filters.process (wet, numChannels, numSamples);
}

void VeltraneOutputStage::finish (const float* const* mixed, const float* const* raw, float* const* out,
                                  int numChannels, int numSamples) noexcept
{
    gains.take (gainSmoother, numSamples);
    powers.takeFadeProduct (powerSmoother, hostBypassSmoother, numSamples);

    gains.with ([&] (auto gain)
    {
        powers.with ([&] (auto power)
        {
            for (int k = 0; k < numChannels; ++k)
            {
                for (int j = 0; j < numSamples; ++j)
                {
                    const float y = mixed[k][j] * gain[j];
                    const float z = raw[k][j];
                    out[k][j] = z + power[j] * (y - z);
                }
            }
        });
    });
}
