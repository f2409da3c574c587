#include "VeltraneOutputFilters.h"

VeltraneOutputFilters::VeltraneOutputFilters()
{
    for (size_t k = 0; k < 2; ++k)
    {
        highPass.attach (highPassFilters[k]);
        lowPass.attach (lowPassFilters[k]);
    }
}

void VeltraneOutputFilters::prepare (double sampleRate, float highPassHz, float lowPassHz)
{
    highPass.prepare (sampleRate, highPassHz);
    lowPass.prepare (sampleRate, lowPassHz);
    reset();
}

void VeltraneOutputFilters::reset() noexcept
{
    for (auto* bank : { &highPassFilters, &lowPassFilters })
        for (auto& filter : *bank)
            filter.reset();
}

void VeltraneOutputFilters::setTargets (float highPassHz, float lowPassHz, bool chainOn) noexcept
{
    highPass.setTargets (highPassHz, chainOn);
    lowPass.setTargets (lowPassHz, chainOn);
}
