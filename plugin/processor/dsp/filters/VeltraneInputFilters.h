#pragma once

#include "processor/dsp/filters/VeltraneFilterKind.h"
#include "processor/dsp/chain/VeltraneLinearSmoother.h"

#include <array>

// Input high-pass and low-pass on the main and the detector path of each channel.
// A sidechain switch takes its filter out of the main path only, crossfading over the
// filters' 50 ms; the main-path instance keeps running so that switching back is
// seamless.
class VeltraneInputFilters
{
public:
    VeltraneInputFilters();

    // Clears every state; see VeltraneFilterKind::prepare.
    void prepare (double sampleRate, float highPassHz, float lowPassHz);

    // Filter states back to rest.
    void reset() noexcept;

    // Once per block.
    void setTargets (float highPassHz, float lowPassHz, bool chainOn,
                     bool highPassSidechain, bool lowPassSidechain) noexcept;

    // True when neither kind runs in this block: every sample passes unchanged.
    bool isIdle() const noexcept { return highPass.isIdle() && lowPass.isIdle(); }

    // Once per sample, before the channels.
    void advance() noexcept
    {
        highPassAmount = highPass.advance();
        lowPassAmount = lowPass.advance();
        highPassMainShare = 1.0f - highPassSidechain.getNextValue();
        lowPassMainShare = 1.0f - lowPassSidechain.getNextValue();
    }

    struct Paths { float main, detector; };

    // One block of samples: `main` holds the input-gained samples and takes the main
    // path in place, `detector` takes the detector path. The same results as advance()
    // and process() per sample; while nothing moves, both kinds run over the block with
    // the main and detector filters of both channels side by side. Returns false, with
    // `detector` left alone, when the detector path came out the same as the main path.
    bool process (float* const* main, float* const* detector, int numChannels, int numSamples) noexcept;

    // Once per block, after setTargets: finds which detector filters are twins of their
    // main-path filters for the whole block.
    void beginBlock (int numChannels) noexcept;
    // Once per block, after the samples: brings the twins' states up to date.
    void endBlock (int numChannels) noexcept;

    Paths process (int channel, float x) noexcept
    {
        double main = x, det = x;
        const auto k = (size_t) channel;

        if (highPassAmount > 0.0f)
        {
            const double a = highPassAmount;
            const double hMain = highPassMain[k].processSample (main);
            const double hDet = highPassTwins ? hMain : highPassDetector[k].processSample (det);

            main += a * (double) highPassMainShare * (hMain - main);

            det += a * (hDet - det);
        }

        if (lowPassAmount > 0.0f)
        {
            const double a = lowPassAmount;
            const double lMain = lowPassMain[k].processSample (main);
            const double lDet = lowPassTwins ? lMain : lowPassDetector[k].processSample (det);

            main += a * (double) lowPassMainShare * (lMain - main);

            det += a * (lDet - det);
        }

        return { (float) main, (float) det };
    }

private:
    using Filter = VeltraneBiquad<double>;

    bool isSteady() const noexcept
    {
        return highPass.isSteady() && lowPass.isSteady()
            && ! highPassSidechain.isSmoothing() && ! lowPassSidechain.isSmoothing();
    }

    static bool statesMatch (const std::array<Filter, 2>& a, const std::array<Filter, 2>& b, int numChannels) noexcept;
    // True when the detector filters in use are twins of the main ones and take all of them.
    bool detectorFollowsMain (int numChannels) const noexcept;

    bool processSteady (float* const* main, float* const* detector, int numChannels, int numSamples) noexcept;
    template <bool withHighPass, bool withLowPass, bool stereo>
    void runSides (float* const* main, float* const* detector, bool writeDetector, int numSamples) noexcept;

    VeltraneFilterKind highPass { VeltraneFilterKind::Type::highPass };
    VeltraneFilterKind lowPass { VeltraneFilterKind::Type::lowPass };
    std::array<Filter, 2> highPassMain, highPassDetector, lowPassMain, lowPassDetector;

    float highPassAmount = 0.0f, lowPassAmount = 0.0f;
    // How much of each filter the main path takes: 0 with its sidechain switch on.
    VeltraneLinearSmoother highPassSidechain, lowPassSidechain;
    float highPassMainShare = 1.0f, lowPassMainShare = 1.0f;
    bool snapSidechains = true;
    // A detector filter with the main filter's state and input gives the main filter's
    // output, so it need not run; its state is copied at the end of the block.
    bool highPassTwins = false, lowPassTwins = false;
};
