#pragma once

#include <juce_dsp/juce_dsp.h>

#include <algorithm>
#include <array>

// The coefficients and state of one section in registers, for a run of samples over
// which the coefficients do not change. SampleType may be a vector of lanes, one
// section per lane.
template <typename SampleType>
struct VeltraneBiquadKernel
{
    SampleType b0, b1, b2, a1, a2, state1, state2;

    SampleType processSample (SampleType x) noexcept
    {
        const SampleType y = (b0 * x) + state1;
        state1 = (b1 * x) - (a1 * y) + state2;
        state2 = (b2 * x) - (a2 * y);
        return y;
    }
};

// One second-order section in transposed direct form II, running on a shared JUCE
// coefficient object (b0, b1, b2, a1, a2, normalised). The same arithmetic as
// juce::dsp::IIR::Filter::processSample, small enough to inline into the per-sample loops.
template <typename SampleType>
class VeltraneBiquad
{
public:
    using Coefficients = juce::dsp::IIR::Coefficients<SampleType>;

    // Keeps the state; the object must hold a second-order design.
    void setCoefficients (typename Coefficients::Ptr newCoefficients) noexcept
    {
        coefficients = std::move (newCoefficients);
    }

    // Rewrites this filter's own coefficient object in place (b0, b1, b2, a0, a1, a2,
    // normalised by a0 as JUCE does): no allocation, and the same arithmetic as building
    // a new object from the same values. The state is kept.
    void redesign (const std::array<SampleType, 6>& values) noexcept
    {
        *coefficients = values;
    }

    void reset() noexcept { state1 = state2 = SampleType(); }

    // Same coefficients and state: both give the same output for the same input.
    bool matches (const VeltraneBiquad& other) const noexcept
    {
        if (state1 != other.state1 || state2 != other.state2)
            return false;

        const auto* a = coefficients->getRawCoefficients();
        const auto* b = other.coefficients->getRawCoefficients();
        return std::equal (a, a + 5, b);
    }

    void copyStateFrom (const VeltraneBiquad& other) noexcept
    {
        state1 = other.state1;
        state2 = other.state2;
    }

    SampleType processSample (SampleType x) noexcept
    {
        const auto* c = coefficients->getRawCoefficients();
        const SampleType y = (c[0] * x) + state1;
        state1 = (c[1] * x) - (c[3] * y) + state2;
        state2 = (c[2] * x) - (c[4] * y);
        return y;
    }

    // The coefficients and state in registers; store() hands the state back.
    using Kernel = VeltraneBiquadKernel<SampleType>;

    Kernel kernel() const noexcept
    {
        const auto* c = coefficients->getRawCoefficients();
        return { c[0], c[1], c[2], c[3], c[4], state1, state2 };
    }

    void store (const Kernel& k) noexcept
    {
        state1 = k.state1;
        state2 = k.state2;
    }

    // This filter in lane i of a kernel over vectors of lanes, and its state back from there.
    template <typename Lanes>
    void loadLane (VeltraneBiquadKernel<Lanes>& lanes, int i) const noexcept
    {
        const auto* c = coefficients->getRawCoefficients();
        lanes.b0[i] = c[0]; lanes.b1[i] = c[1]; lanes.b2[i] = c[2]; lanes.a1[i] = c[3]; lanes.a2[i] = c[4];
        lanes.state1[i] = state1;
        lanes.state2[i] = state2;
    }

    template <typename Lanes>
    void storeLane (const VeltraneBiquadKernel<Lanes>& lanes, int i) noexcept
    {
        state1 = lanes.state1[i];
        state2 = lanes.state2[i];
    }

private:
    typename Coefficients::Ptr coefficients { new Coefficients (1, 0, 0, 1, 0, 0) };
    SampleType state1 {}, state2 {};
};
