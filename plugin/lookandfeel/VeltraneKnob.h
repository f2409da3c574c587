#pragma once

#include "lookandfeel/VeltraneControlLooks.h"
#include "lookandfeel/VeltraneControlPicture.h"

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
    // A hit target draws nothing, so it keeps no picture.
    void keepPicture() { VeltraneControlPicture::keep (*this, currentLook.role != VeltraneKnobRole::hitTarget); }

    VeltraneKnobLook currentLook;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VeltraneKnob)
};
