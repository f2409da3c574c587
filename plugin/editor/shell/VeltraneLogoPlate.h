#pragma once

#include <juce_events/juce_events.h>
#include <juce_graphics/juce_graphics.h>

#include <deque>

namespace veltrane
{
// The logo pictures the open editors share (held by each, freed with the last): the plaque,
// and the plaque resampled for the few sizes drawn lately, the most recent last.
struct LogoPictures
{
    using Shared = juce::SharedResourcePointer<LogoPictures>;

    struct Resampled
    {
        juce::Rectangle<float> area;
        juce::Image image;
        juce::Point<int> origin;
    };

    juce::Image plaque;
    std::deque<Resampled> resampled;
};

// The logo plaque: cropped from the embedded "Plaque.jpg" with rounded corners, prepared
// on first use and kept while LogoPictures is held; empty when the picture cannot be decoded.
juce::Image logoPlaqueArtwork();

// Draws the plaque at the area's top-left corner, scaled to the area's width.
void drawLogoPlate (juce::Graphics& g, juce::Rectangle<float> area);
} // namespace veltrane
