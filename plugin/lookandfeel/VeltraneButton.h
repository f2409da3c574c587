#pragma once

#include "lookandfeel/VeltraneControlLooks.h"
#include "lookandfeel/VeltraneControlPicture.h"

#include <juce_gui_basics/juce_gui_basics.h>

// A text button that tells VeltraneLookAndFeel how to draw it.
class VeltraneButton : public juce::TextButton
{
public:
    explicit VeltraneButton (const juce::String& buttonText = {}, VeltraneButtonRole role = VeltraneButtonRole::plain)
        : juce::TextButton (buttonText)
    {
        currentLook.role = role;
        VeltraneControlPicture::keep (*this, true);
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
