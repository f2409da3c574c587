#pragma once

#include "lookandfeel/VeltraneControlLooks.h"

#include <juce_gui_basics/juce_gui_basics.h>

class VeltraneKnob;

// The editor's knobs and faders as the editor sets them up: style, arc, drag, text box and glow
// colour. Everything that draws one of them (the editor, the contact sheet, the paint benchmark,
// the look-and-feel tests) sets it up here, so that all of them draw the knob the window shows.
namespace VeltraneKnobFactory
{
// A knob turns from 7 o'clock through 288 degrees to 5 o'clock.
inline constexpr float arcStart = 1.2f * juce::MathConstants<float>::pi;
inline constexpr float arcEnd = 2.8f * juce::MathConstants<float>::pi;

// The painted compressor knobs turn through 270 degrees centred on twelve o'clock.
inline constexpr float hitTargetArcStart = 1.25f * juce::MathConstants<float>::pi;
inline constexpr float hitTargetArcEnd = 2.75f * juce::MathConstants<float>::pi;

// Pixels of the framework's own drag for the whole range (the fine control drags by itself).
inline constexpr int knobDragSensitivity = 95;
inline constexpr int faderDragSensitivity = 105;

// The colour of a knob's value glow: blue for the filters, red for drive, purple for mix.
juce::Colour glowColour (VeltraneKnobRole);

// A visible knob of `role`, dragged straight up or sideways, without a text box; glowScale is
// the window's UI scale (0 takes it from the knob's size).
void setUpKnob (VeltraneKnob&, VeltraneKnobRole, float glowScale = 0.0f);

// A vertical fader dragged straight, without a text box.
void setUpFader (juce::Slider&);

// An invisible knob over one the editor paints itself, over 0..maximum in steps of interval.
void setUpHitTarget (VeltraneKnob&, double maximum, double interval);
} // namespace VeltraneKnobFactory
