#pragma once

#include "lookandfeel/VeltraneKnob.h"
#include "lookandfeel/VeltraneLookAndFeel.h"

#include <memory>

// Headless drawing of controls with the look-and-feel, for pixel checks.
namespace lafcanvas
{
// The editor's knob (VeltraneKnobFactory) over 0..1, with its glow in fill.
std::unique_ptr<VeltraneKnob> makeKnob (double value, int size = 120, juce::Colour fill = juce::Colour (0xFF2367EF));

// Where the knob's pointer points at value, in degrees clockwise from twelve o'clock.
float pointerDegrees (double value);

// The component painted through the look-and-feel onto a canvas of its size, filled
// with `background` first (transparent by default).
juce::Image paint (juce::Component& component, VeltraneLookAndFeel& lookAndFeel,
                   juce::Colour background = juce::Colours::transparentBlack);

// Pixel at `distance` from (cx, cy) in direction `degrees` clockwise from twelve o'clock.
juce::Colour pixelAt (const juce::Image& image, float cx, float cy, float distance, float degrees);

// True when the pixel (on a black canvas) is clearly the blue value glow.
bool isBlueGlow (juce::Colour c);
// True when nothing but dark shadow lies at the pixel (on a black canvas).
bool isDark (juce::Colour c);
} // namespace lafcanvas
