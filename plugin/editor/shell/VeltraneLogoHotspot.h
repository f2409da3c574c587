#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// A transparent click area over the painted logo plate.
class VeltraneLogoHotspot : public juce::Component
{
public:
    VeltraneLogoHotspot() { setOpaque (false); }

    void paint (juce::Graphics&) override {}

    void mouseUp (const juce::MouseEvent& e) override
    {
        if (onClick)
            onClick (e);
    }

    std::function<void (const juce::MouseEvent&)> onClick;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VeltraneLogoHotspot)
};
