#pragma once

#include "VeltraneRgb.h"

// Paints a domed screw head sitting in a countersunk hole, lit from the upper left.
class VeltraneScrewArtist
{
public:
    enum class Drive { slot, cross };

    // metal: the head's own colour at mid light; rotation: angle of the slot in radians.
    static void paint (juce::Graphics& g, juce::Point<float> centre, float radius, float rotation,
                       VeltraneRgb metal, Drive drive);
};
