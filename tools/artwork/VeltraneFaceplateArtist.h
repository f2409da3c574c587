#pragma once

#include "VeltraneRgb.h"

// One theme's bare front plate: brushed metal in the theme's colour with a soft light
// from the upper left, a bevelled edge and a screw near each corner.
struct VeltraneFaceplateLook
{
    VeltraneRgb shadow, base, highlight;  // tone ramp: dark, mid, lit
    float grainAmount = 0.05f;            // contrast of the brushing
    bool agedBrass = false;               // patina, worn spots and scratches
    VeltraneRgb screwMetal;
    juce::int64 seed = 1;
};

class VeltraneFaceplateArtist
{
public:
    static constexpr int width = 1660;
    static constexpr int height = 948;

    static juce::Image paint (const VeltraneFaceplateLook& look);

private:
    static void paintScratches (juce::Graphics& g, const VeltraneFaceplateLook& look);
};
