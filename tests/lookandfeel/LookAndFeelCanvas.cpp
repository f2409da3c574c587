#include "LookAndFeelCanvas.h"

#include "lookandfeel/VeltraneKnobFactory.h"

#include <cmath>

namespace lafcanvas
{
std::unique_ptr<VeltraneKnob> makeKnob (double value, int size, juce::Colour fill)
{
    auto slider = std::make_unique<VeltraneKnob>();
    VeltraneKnobFactory::setUpKnob (*slider, VeltraneKnobRole::plain);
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

float pointerDegrees (double value)
{
    const auto angle = VeltraneKnobFactory::arcStart + (float) value * (VeltraneKnobFactory::arcEnd - VeltraneKnobFactory::arcStart);
    return juce::radiansToDegrees (angle) - 360.0f;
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
