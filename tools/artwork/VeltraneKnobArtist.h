#pragma once

#include "VeltraneKnobSurface.h"

#include <functional>

// The three knob pictures: top views on a transparent background, each with its own
// pointer mark in the direction the look-and-feel's rotation expects.
class VeltraneKnobArtist
{
public:
    // Black fluted cap on a black skirt; line and dot at 45 degrees clockwise.
    static juce::Image blueDovi();
    // Spun silver cap in a ribbed black rubber ring; line at 45 degrees counter-clockwise.
    static juce::Image silverRubberRing();
    // Dark green pointer knob in a knurled brass ring; points straight up.
    static juce::Image royalGreenPointer();

private:
    // Sample function: point relative to the knob centre, returns what lies there.
    using Sampler = std::function<VeltraneKnobSurface (float dx, float dy)>;
    static juce::Image render (int width, int height, const Sampler& sampler);
};
