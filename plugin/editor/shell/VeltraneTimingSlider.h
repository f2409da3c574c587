#pragma once

#include "editor/shell/VeltraneFineSlider.h"

// An invisible hit target laid over a knob that the editor paints itself; it handles the
// mouse, value and attachment like the editor's other knobs.
class VeltraneTimingSlider : public VeltraneFineSlider
{
public:
    VeltraneTimingSlider() = default;

    void paint (juce::Graphics&) override {}

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VeltraneTimingSlider)
};
