#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// An invisible hit target laid over a knob that the editor paints itself; it handles the
// mouse, value and attachment like an ordinary slider.
class VeltraneTimingSlider : public juce::Slider
{
public:
    VeltraneTimingSlider() = default;

    void paint (juce::Graphics&) override {}

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VeltraneTimingSlider)
};
