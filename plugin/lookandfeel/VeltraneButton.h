#pragma once

#include "lookandfeel/VeltraneControlLooks.h"

#include <juce_gui_basics/juce_gui_basics.h>

// A text button that tells VeltraneLookAndFeel how to draw it.
class VeltraneButton : public juce::TextButton
{
public:
    explicit VeltraneButton (const juce::String& buttonText = {}, VeltraneButtonRole role = VeltraneButtonRole::plain)
        : juce::TextButton (buttonText)
    {
        currentLook.role = role;
        // Redrawn only when it changes; between changes the framework copies its picture.
        setBufferedToImage (true);
    }

    const VeltraneButtonLook& look() const noexcept { return currentLook; }

    // Repaints only when the look changes.
    void setLook (const VeltraneButtonLook& newLook)
    {
        if (newLook == currentLook)
            return;
        currentLook = newLook;
        repaint();
    }

private:
    VeltraneButtonLook currentLook;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VeltraneButton)
};
