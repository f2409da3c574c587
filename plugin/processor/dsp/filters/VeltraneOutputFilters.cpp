// First: its warning setting must precede the filter templates.
#include "processor/dsp/chain/VeltraneDoubleLanes.h"
#include "processor/dsp/filters/VeltraneOutputFilters.h"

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

void VeltraneOutputFilters::process (float* const* channels, int numChannels, int numSamples) noexcept
{
    if (numSamples <= 0)
        return;

    if (highPass.isSteady() && lowPass.isSteady())
    {
        // Every sample of the block would get these amounts.
        advance();
        const bool withHighPass = highPassAmount > 0.0f, withLowPass = lowPassAmount > 0.0f;
        const bool stereo = numChannels > 1;

        if (withHighPass && withLowPass)
            stereo ? runSteady<true, true, true> (channels, numSamples) : runSteady<true, true, false> (channels, numSamples);
        else if (withHighPass)
            stereo ? runSteady<true, false, true> (channels, numSamples) : runSteady<true, false, false> (channels, numSamples);
        else if (withLowPass)
            stereo ? runSteady<false, true, true> (channels, numSamples) : runSteady<false, true, false> (channels, numSamples);

        return;
    }

    for (int j = 0; j < numSamples; ++j)
    {
        advance();

        for (int k = 0; k < numChannels; ++k)
            channels[k][j] = process (k, channels[k][j]);
    }
}

// Lanes: left, right.
template <bool withHighPass, bool withLowPass, bool stereo>
void VeltraneOutputFilters::runSteady (float* const* channels, int numSamples) noexcept
{
    using Lanes = VeltraneLanes2;
    using Kernel = VeltraneBiquadKernel<Lanes>;
    constexpr int numChannels = stereo ? 2 : 1;

    const auto gather = [] (const std::array<VeltraneBiquad<double>, 2>& bank)
    {
        Kernel lanes {};

        for (int k = 0; k < numChannels; ++k)
            bank[(size_t) k].loadLane (lanes, k);

        return lanes;
    };

    const auto scatter = [] (const Kernel& lanes, std::array<VeltraneBiquad<double>, 2>& bank)
    {
        for (int k = 0; k < numChannels; ++k)
            bank[(size_t) k].storeLane (lanes, k);
    };

    const Lanes highPassMix { (double) highPassAmount, (double) highPassAmount };
    const Lanes lowPassMix { (double) lowPassAmount, (double) lowPassAmount };
    Kernel h = withHighPass ? gather (highPassFilters) : Kernel {};
    Kernel l = withLowPass ? gather (lowPassFilters) : Kernel {};

    float* const left = channels[0];
    float* const right = channels[stereo ? 1 : 0];

    for (int j = 0; j < numSamples; ++j)
    {
        Lanes y { (double) left[j], (double) right[j] };

        if constexpr (withHighPass)
            y += highPassMix * (h.processSample (y) - y);

        if constexpr (withLowPass)
            y += lowPassMix * (l.processSample (y) - y);

        left[j] = (float) y[0];

        if constexpr (stereo)
            right[j] = (float) y[1];
    }

    if constexpr (withHighPass)
        scatter (h, highPassFilters);

    if constexpr (withLowPass)
        scatter (l, lowPassFilters);
}
