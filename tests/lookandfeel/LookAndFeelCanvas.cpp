#include "LookAndFeelCanvas.h"

#include <cmath>

namespace lafcanvas
{
std::unique_ptr<VeltraneKnob> makeKnob (double value, int size, juce::Colour fill)
{
    auto slider = std::make_unique<VeltraneKnob>();
    slider->setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    slider->setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    slider->setRotaryParameters (juce::MathConstants<float>::pi * 1.25f, juce::MathConstants<float>::pi * 2.75f, true);
    slider->setRange (0.0, 1.0);
    slider->setValue (value, juce::dontSendNotification);
    slider->setColour (juce::Slider::rotarySliderFillColourId, fill);
    slider->setSize (size, size);
    return slider;
}

juce::Image paint (juce::Component& component, VeltraneLookAndFeel& lookAndFeel, juce::Colour background)
{
    component.setLookAndFeel (&lookAndFeel);
    juce::Image image (juce::Image::ARGB, component.getWidth(), component.getHeight(), true);
    {
        juce::Graphics g (image);
        g.fillAll (background);
        component.paintEntireComponent (g, false);
    }
    component.setLookAndFeel (nullptr);
    return image;
}

juce::Colour pixelAt (const juce::Image& image, float cx, float cy, float distance, float degrees)
{
    const auto a = juce::degreesToRadians (degrees);
    return image.getPixelAt (juce::roundToInt (cx + distance * std::sin (a)), juce::roundToInt (cy - distance * std::cos (a)));
}

bool isBlueGlow (juce::Colour c)
{
    return c.getBlue() > 60 && c.getBlue() > c.getRed() + 40;
}

bool isDark (juce::Colour c)
{
    return c.getRed() < 30 && c.getGreen() < 30 && c.getBlue() < 30;
}
} // namespace lafcanvas
