#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Draws the editor's knobs, faders and buttons in the current series theme. A VeltraneKnob or
// VeltraneButton tells it its role and state through its look; other controls draw plain.
class VeltraneLookAndFeel : public juce::LookAndFeel_V4
{
public:
    VeltraneLookAndFeel() = default;

    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPosProportional,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;

    void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos, float minSliderPos,
                           float maxSliderPos, juce::Slider::SliderStyle, juce::Slider&) override;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    void drawButtonText (juce::Graphics&, juce::TextButton&, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;

    // Series theme, written by the editor together with its own copy.
    int seriesThemeIndex = 0;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VeltraneLookAndFeel)
};
