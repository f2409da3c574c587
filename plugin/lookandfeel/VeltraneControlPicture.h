#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A control's last painting, kept so that a repaint of the window copies it instead of drawing
// shadows, glows and rotated artwork again. Like the framework's buffering it is drawn again
// where the control asks for a repaint; unlike it, also when the series theme of the control's
// VeltraneLookAndFeel changes, which the look-and-feel tells no control about.
class VeltraneControlPicture : public juce::CachedComponentImage
{
public:
    explicit VeltraneControlPicture (juce::Component& control) : owner (control) {}

    void paint (juce::Graphics&) override;
    bool invalidateAll() override;
    bool invalidate (const juce::Rectangle<int>& area) override;
    void releaseResources() override;

    // Gives the control a kept picture, or takes it away.
    static void keep (juce::Component&, bool shouldKeep);

private:
    int currentTheme() const;
    // The smallest rectangle holding every pixel that is not fully clear.
    static juce::Rectangle<int> inkBounds (const juce::Image&);

    juce::Component& owner;
    juce::Image image;
    juce::RectangleList<int> validArea;
    juce::Rectangle<int> ink;   // in the picture's pixels
    float pixelScale = 0.0f;
    int theme = -1;
};
