#include "VeltraneShadows.h"

#include "VeltraneShadowCache.h"

namespace veltrane
{
void drawSoftShadow (juce::Graphics& g, juce::Rectangle<float> area, float cornerSize, int radius,
                     juce::Point<int> offset, juce::Colour colour)
{
    juce::Graphics::ScopedSaveState state (g);
    juce::Path shape;
    shape.addRoundedRectangle (area, cornerSize);
    VeltraneShadowCache::drawForPath (g, shape, colour, radius, offset);
}

void drawSoftEllipseShadow (juce::Graphics& g, juce::Rectangle<float> area, int radius,
                            juce::Point<int> offset, juce::Colour colour)
{
    juce::Graphics::ScopedSaveState state (g);
    juce::Path shape;
    shape.addEllipse (area);
    VeltraneShadowCache::drawForPath (g, shape, colour, radius, offset);
}
} // namespace veltrane
