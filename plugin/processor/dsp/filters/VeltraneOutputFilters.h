#pragma once

#include "processor/dsp/filters/VeltraneFilterKind.h"

#include <array>

// Output high-pass then low-pass, one instance of each per channel.
class VeltraneOutputFilters
{
public:
    VeltraneOutputFilters();

    // Clears every state; see VeltraneFilterKind::prepare.
    void prepare (double sampleRate, float highPassHz, float lowPassHz);

    // Filter states back to rest.
    void reset() noexcept;

    // Once per block.
    void setTargets (float highPassHz, float lowPassHz, bool chainOn) noexcept;

    // True when neither kind runs in this block: every sample passes unchanged.
    bool isIdle() const noexcept { return highPass.isIdle() && lowPass.isIdle(); }

    // Once per sample, before the channels.
    void advance() noexcept
    {
        highPassAmount = highPass.advance();
        lowPassAmount = lowPass.advance();
    }

    float process (int channel, float x) noexcept
    {
        double y = x;
        const auto k = (size_t) channel;

        if (highPassAmount > 0.0f)
            y += (double) highPassAmount * (highPassFilters[k].processSample (y) - y);

        if (lowPassAmount > 0.0f)
            y += (double) lowPassAmount * (lowPassFilters[k].processSample (y) - y);

        return (float) y;
    }

    // One block in place: the same results as advance() and process() per sample; while
    // nothing moves, both channels run side by side.
    void process (float* const* channels, int numChannels, int numSamples) noexcept;

private:
    template <bool withHighPass, bool withLowPass, bool stereo>
    void runSteady (float* const* channels, int numSamples) noexcept;

    VeltraneFilterKind highPass { VeltraneFilterKind::Type::highPass };
    VeltraneFilterKind lowPass { VeltraneFilterKind::Type::lowPass };
    std::array<VeltraneBiquad<double>, 2> highPassFilters, lowPassFilters;

    float highPassAmount = 0.0f, lowPassAmount = 0.0f;
};
