// First: its warning setting must precede the filter templates.
#include "processor/dsp/chain/VeltraneDoubleLanes.h"
#include "processor/dsp/filters/VeltraneInputFilters.h"

#include <algorithm>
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

bool VeltraneInputFilters::statesMatch (const std::array<Filter, 2>& a, const std::array<Filter, 2>& b,
                                        int numChannels) noexcept
{
    for (size_t k = 0; k < (size_t) numChannels; ++k)
        if (! a[k].matches (b[k]))
            return false;
    return true;
}

void VeltraneInputFilters::beginBlock (int numChannels) noexcept
{
    // Both high-pass instances always take the input-gained sample; the low-pass
    // instances take the same sample unless the high-pass runs on the detector only.
    highPassTwins = statesMatch (highPassMain, highPassDetector, numChannels);
    const bool highPassOnBothPaths = ! highPassSidechain.isSmoothing() && highPassSidechain.getCurrentValue() <= 0.0f;
    lowPassTwins = (highPassOnBothPaths || highPass.isIdle()) && statesMatch (lowPassMain, lowPassDetector, numChannels);
}

bool VeltraneInputFilters::detectorFollowsMain (int numChannels) const noexcept
{
    const bool highPassFollows = highPassAmount <= 0.0f
        || (highPassMainShare == 1.0f && statesMatch (highPassMain, highPassDetector, numChannels));
    const bool lowPassFollows = lowPassAmount <= 0.0f
        || (lowPassMainShare == 1.0f && statesMatch (lowPassMain, lowPassDetector, numChannels));
    return highPassFollows && lowPassFollows;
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

bool VeltraneInputFilters::process (float* const* main, float* const* detector, int numChannels, int numSamples) noexcept
{
    if (numSamples <= 0)
        return false;

    if (isSteady())
    {
        // Every sample of the block would get these amounts and shares.
        advance();
        return processSteady (main, detector, numChannels, numSamples);
    }

    beginBlock (numChannels);

    for (int j = 0; j < numSamples; ++j)
    {
        advance();

        for (int k = 0; k < numChannels; ++k)
        {
            const auto paths = process (k, main[k][j]);
            main[k][j] = paths.main;
            detector[k][j] = paths.detector;
        }
    }

    endBlock (numChannels);
    return true;
}

VELTRANE_LANE_VARIANTS
bool VeltraneInputFilters::processSteady (float* const* main, float* const* detector, int numChannels,
                                          int numSamples) noexcept
{
    const bool withHighPass = highPassAmount > 0.0f, withLowPass = lowPassAmount > 0.0f;
    const bool stereo = numChannels > 1;
    const bool write = ! detectorFollowsMain (numChannels);

    if (withHighPass && withLowPass)
        stereo ? runSides<true, true, true> (main, detector, write, numSamples)
               : runSides<true, true, false> (main, detector, write, numSamples);
    else if (withHighPass)
        stereo ? runSides<true, false, true> (main, detector, write, numSamples)
               : runSides<true, false, false> (main, detector, write, numSamples);
    else if (withLowPass)
        stereo ? runSides<false, true, true> (main, detector, write, numSamples)
               : runSides<false, true, false> (main, detector, write, numSamples);

    return write;
}

// Lanes: main left, main right, detector left, detector right. A detector filter that is
// its main filter's twin gives the same bits as the main one, so all four simply run.
template <bool withHighPass, bool withLowPass, bool stereo>
void VeltraneInputFilters::runSides (float* const* main, float* const* detector, bool writeDetector,
                                     int numSamples) noexcept
{
    using Lanes = VeltraneLanes4;
    using Kernel = VeltraneBiquadKernel<Lanes>;
    constexpr int channels = stereo ? 2 : 1;

    const auto gather = [] (const std::array<Filter, 2>& mainBank, const std::array<Filter, 2>& detectorBank)
    {
        Kernel lanes {};

        for (int k = 0; k < channels; ++k)
        {
            mainBank[(size_t) k].loadLane (lanes, k);
            detectorBank[(size_t) k].loadLane (lanes, k + 2);
        }

        return lanes;
    };

    const auto scatter = [] (const Kernel& lanes, std::array<Filter, 2>& mainBank, std::array<Filter, 2>& detectorBank)
    {
        for (int k = 0; k < channels; ++k)
        {
            mainBank[(size_t) k].storeLane (lanes, k);
            detectorBank[(size_t) k].storeLane (lanes, k + 2);
        }
    };

    // The main path takes a share of each filter, the detector path all of it.
    const double highPassOnMain = (double) highPassAmount * (double) highPassMainShare;
    const double lowPassOnMain = (double) lowPassAmount * (double) lowPassMainShare;
    const Lanes highPassMix { highPassOnMain, highPassOnMain, (double) highPassAmount, (double) highPassAmount };
    const Lanes lowPassMix { lowPassOnMain, lowPassOnMain, (double) lowPassAmount, (double) lowPassAmount };

    Kernel h = withHighPass ? gather (highPassMain, highPassDetector) : Kernel {};
    Kernel l = withLowPass ? gather (lowPassMain, lowPassDetector) : Kernel {};

    float* const left = main[0];
    float* const right = main[stereo ? 1 : 0];

    for (int j = 0; j < numSamples; ++j)
    {
        Lanes x { (double) left[j], (double) right[j], (double) left[j], (double) right[j] };

        if constexpr (withHighPass)
            x += highPassMix * (h.processSample (x) - x);

        if constexpr (withLowPass)
            x += lowPassMix * (l.processSample (x) - x);

        left[j] = (float) x[0];

        if constexpr (stereo)
            right[j] = (float) x[1];

        if (writeDetector)
        {
            detector[0][j] = (float) x[2];

            if constexpr (stereo)
                detector[1][j] = (float) x[3];
        }
    }

    if constexpr (withHighPass)
        scatter (h, highPassMain, highPassDetector);

    if constexpr (withLowPass)
        scatter (l, lowPassMain, lowPassDetector);
}
