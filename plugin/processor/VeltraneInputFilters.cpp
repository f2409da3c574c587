#include "VeltraneInputFilters.h"

#include <cmath>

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

    const int ramp = (int) std::floor (0.05 * sampleRate);
    highPassSidechain.setRampLength (ramp);
    lowPassSidechain.setRampLength (ramp);
    snapSidechains = true;
    reset();
}

void VeltraneInputFilters::reset() noexcept
{
    for (auto* bank : { &highPassMain, &highPassDetector, &lowPassMain, &lowPassDetector })
        for (auto& filter : *bank)
            filter.reset();
}

void VeltraneInputFilters::setTargets (float highPassHz, float lowPassHz, bool chainOn,
                                       bool highPassToDetectorOnly, bool lowPassToDetectorOnly) noexcept
{
    highPass.setTargets (highPassHz, chainOn);
    lowPass.setTargets (lowPassHz, chainOn);
    highPassSidechain.setTargetValue (highPassToDetectorOnly ? 1.0f : 0.0f);
    lowPassSidechain.setTargetValue (lowPassToDetectorOnly ? 1.0f : 0.0f);

    if (snapSidechains)
    {
        for (auto* s : { &highPassSidechain, &lowPassSidechain })
            s->setCurrentAndTargetValue (s->getTargetValue());
        snapSidechains = false;
    }
}

void VeltraneInputFilters::beginBlock (int numChannels) noexcept
{
    const auto statesMatch = [numChannels] (const std::array<Filter, 2>& a, const std::array<Filter, 2>& b)
    {
        for (size_t k = 0; k < (size_t) numChannels; ++k)
            if (! a[k].matches (b[k]))
                return false;
        return true;
    };

    // Both high-pass instances always take the input-gained sample; the low-pass
    // instances take the same sample unless the high-pass runs on the detector only.
    highPassTwins = statesMatch (highPassMain, highPassDetector);
    const bool highPassOnBothPaths = ! highPassSidechain.isSmoothing() && highPassSidechain.getCurrentValue() <= 0.0f;
    lowPassTwins = (highPassOnBothPaths || highPass.isIdle()) && statesMatch (lowPassMain, lowPassDetector);
}

void VeltraneInputFilters::endBlock (int numChannels) noexcept
{
    for (size_t k = 0; k < (size_t) numChannels; ++k)
    {
        if (highPassTwins)
            highPassDetector[k].copyStateFrom (highPassMain[k]);

        if (lowPassTwins)
            lowPassDetector[k].copyStateFrom (lowPassMain[k]);
    }
}
