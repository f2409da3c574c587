#include "VeltraneShadows.h"

namespace veltrane
{
void drawSoftShadow (juce::Graphics& g, juce::Rectangle<float> area, float cornerSize, int radius,
                     juce::Point<int> offset, juce::Colour colour)
{
    juce::Graphics::ScopedSaveState state (g);
    juce::Path shape;
    shape.addRoundedRectangle (area, cornerSize);
    juce::DropShadow (colour, radius, offset).drawForPath (g, shape);
}

void drawSoftEllipseShadow (juce::Graphics& g, juce::Rectangle<float> area, int radius,
                            juce::Point<int> offset, juce::Colour colour)
{
    juce::Graphics::ScopedSaveState state (g);
    juce::Path shape;
    shape.addEllipse (area);
    juce::DropShadow (colour, radius, offset).drawForPath (g, shape);
}
} // namespace veltrane
