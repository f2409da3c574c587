#pragma once

#include "lookandfeel/VeltraneControlLooks.h"

#include <juce_gui_basics/juce_gui_basics.h>

// A slider that tells VeltraneLookAndFeel how to draw it.
class VeltraneKnob : public juce::Slider
{
public:
    VeltraneKnob() { keepPicture(); }

    const VeltraneKnobLook& look() const noexcept { return currentLook; }

    // Repaints only when the look changes.
    void setLook (const VeltraneKnobLook& newLook)
    {
        if (newLook == currentLook)
            return;
        currentLook = newLook;
        keepPicture();
        repaint();
    }

private:
    // A knob is redrawn only when it changes; between changes the framework copies its picture.
    // A hit target draws nothing, so it keeps none.
    void keepPicture() { setBufferedToImage (currentLook.role != VeltraneKnobRole::hitTarget); }

    VeltraneKnobLook currentLook;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VeltraneKnob)
};
