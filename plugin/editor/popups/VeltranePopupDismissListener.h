#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// Sees every mouse-down in the application once registered as a global mouse listener.
class VeltranePopupDismissListener : public juce::MouseListener
{
public:
    VeltranePopupDismissListener() = default;

    void mouseDown (const juce::MouseEvent& e) override
    {
        if (onMouseDown)
            onMouseDown (e);
    }

    std::function<void (const juce::MouseEvent&)> onMouseDown;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VeltranePopupDismissListener)
};
