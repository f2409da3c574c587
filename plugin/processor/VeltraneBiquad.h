#pragma once

#include <juce_dsp/juce_dsp.h>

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

    void reset() noexcept { state1 = state2 = SampleType(); }

    SampleType processSample (SampleType x) noexcept
    {
        const auto* c = coefficients->getRawCoefficients();
        const SampleType y = (c[0] * x) + state1;
        state1 = (c[1] * x) - (c[3] * y) + state2;
        state2 = (c[2] * x) - (c[4] * y);
        return y;
    }

private:
    typename Coefficients::Ptr coefficients { new Coefficients (1, 0, 0, 1, 0, 0) };
    SampleType state1 {}, state2 {};
};
