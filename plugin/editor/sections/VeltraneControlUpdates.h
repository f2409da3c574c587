#pragma once

#include "lookandfeel/VeltraneButton.h"

// What a display update changes on a control, each repainting it only when something changes.
namespace VeltraneControlUpdates
{
// Dimmed while the chain (or, for the slots, the power) is off; blink is a pulsing text's brightness.
inline void setDimmed (VeltraneButton& button, bool dimmed, float blink = 1.0f)
{
    auto look = button.look();
    look.dimmed = dimmed;
    look.blink = blink;
    button.setLook (look);
}

inline void setText (juce::Button& button, const juce::String& text)
{
    if (button.getButtonText() != text)
    {
        button.setButtonText (text);
        button.repaint();
    }
}
} // namespace VeltraneControlUpdates
