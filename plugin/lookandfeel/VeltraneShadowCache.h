#pragma once

#include "lookandfeel/VeltraneBoundedCache.h"

#include <juce_graphics/juce_graphics.h>

// Blurred drop shadows, kept so that a control repainted unchanged neither blurs again
// nor composites through an alpha-mask clip (the costly part of the framework's drop
// shadow). The mask is the one juce::DropShadow::drawForPath makes for the same path,
// radius, offset and clip; it is kept tinted with the colour and drawn as an image.
// Message thread only.
class VeltraneShadowCache
{
public:
    // Same result as juce::DropShadow (colour, radius, offset).drawForPath (g, path).
    static void drawForPath (juce::Graphics& g, const juce::Path& path, juce::Colour colour, int radius,
                             juce::Point<int> offset);

private:
    static constexpr size_t maxEntries = 96;

    struct Entry
    {
        juce::Path path;
        juce::Rectangle<int> area;
        int radius;
        juce::Point<int> offset;
        juce::Colour colour;
        juce::Image shadow;  // the mask tinted with the colour, ready to blit
    };

    static juce::Image tint (const juce::Image& mask, juce::Colour colour);

public:
    // The shadows the open editors share (held by each, freed with the last).
    using Store = VeltraneBoundedCache<Entry, maxEntries>;
};
