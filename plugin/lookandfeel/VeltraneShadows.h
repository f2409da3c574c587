#pragma once

#include <juce_graphics/juce_graphics.h>

namespace veltrane
{
// Blurred shadow of a rounded rectangle, drawn within a saved graphics state.
void drawSoftShadow (juce::Graphics& g, juce::Rectangle<float> area, float cornerSize, int radius,
                     juce::Point<int> offset, juce::Colour colour);

// Blurred shadow of the ellipse filling the area, drawn within a saved graphics state.
void drawSoftEllipseShadow (juce::Graphics& g, juce::Rectangle<float> area, int radius,
                            juce::Point<int> offset, juce::Colour colour);
} // namespace veltrane
