#pragma once

#include <juce_graphics/juce_graphics.h>

namespace veltrane
{
// The logo plaque: cropped from the embedded "Plaque.jpg" with rounded corners, prepared
// on first use and kept; empty when the picture cannot be decoded.
const juce::Image& logoPlaqueArtwork();

// Draws the plaque at the area's top-left corner, scaled to the area's width.
void drawLogoPlate (juce::Graphics& g, juce::Rectangle<float> area);
} // namespace veltrane
