#pragma once

#include <juce_graphics/juce_graphics.h>

namespace veltrane
{
// Pointer angle of a painted knob for a value 0..1: -135 degrees at 0, +135 at 1,
// radians clockwise from twelve o'clock.
float staticKnobAngle (float value) noexcept;

// Colour of the scale dots around a knob: darker beside light (yellow) knob colours.
juce::Colour staticKnobDotColour (juce::Colour knobColour) noexcept;

// A knob picture for a value 0..1, drawn the way the look-and-feel draws a rotary slider
// of the theme: shadow, value glow (only when lit), face, dots and pointer. With
// glowAtZero a lit knob at 0 still shows a faint glow; skipFirstDot leaves out the dot
// at the start of travel.
void drawStaticKnob (juce::Graphics& g, juce::Point<float> centre, float diameter, juce::Colour colour,
                     float value, int dotCount, bool lit, bool skipFirstDot, bool glowAtZero,
                     float uiScale, int themeIndex);
} // namespace veltrane
