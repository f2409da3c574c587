#pragma once

#include <juce_graphics/juce_graphics.h>

// The dB scale beside a fader: ticks and labels placed by the fader law, with an
// infinity sign at the bottom of the travel.
class VeltraneFaderScalePainter
{
public:
    // Draws nothing when the area has no width or height.
    static void drawFaderScale (juce::Graphics&, juce::Rectangle<float> area, float uiScale);

    // Unrounded vertical position of a dB value on the scale: the top of the travel
    // (+12 dB and above) lies 24 * uiScale below the area's top, the bottom (-96 dB and
    // below) 24 * uiScale above its bottom.
    static float markY (juce::Rectangle<float> area, float uiScale, float db) noexcept;

    // "+12", "+6", "0", "-5", ...: the label of a major mark.
    static juce::String markLabel (float db);
};
