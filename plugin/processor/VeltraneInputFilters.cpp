#include "VeltraneInputFilters.h"

VeltraneInputFilters::VeltraneInputFilters()
{
    for (size_t k = 0; k < 2; ++k)
    {
        highPass.attach (highPassMain[k]);
        highPass.attach (highPassDetector[k]);
        lowPass.attach (lowPassMain[k]);
        lowPass.attach (lowPassDetector[k]);
    }
}

void VeltraneInputFilters::prepare (double sampleRate, float highPassHz, float lowPassHz)
{
    highPass.prepare (sampleRate, highPassHz);
    lowPass.prepare (sampleRate, lowPassHz);

    for (auto* bank : { &highPassMain, &highPassDetector, &lowPassMain, &lowPassDetector })
        for (auto& filter : *bank)
            filter.reset();
}

void VeltraneInputFilters::setTargets (float highPassHz, float lowPassHz, bool chainOn,
                                       bool highPassToDetectorOnly, bool lowPassToDetectorOnly) noexcept
{
    highPass.setTargets (highPassHz, chainOn);
    lowPass.setTargets (lowPassHz, chainOn);
    highPassSidechain = highPassToDetectorOnly;
    lowPassSidechain = lowPassToDetectorOnly;
}
