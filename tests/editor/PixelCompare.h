#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cstdlib>

// Canvases and pixel comparisons shared by the paint tests.
namespace PixelCompare
{
// An ARGB canvas filled with a colour no painter uses, so that a pixel left unpainted shows.
inline juce::Image filledCanvas (int width, int height)
{
    juce::Image image (juce::Image::ARGB, width, height, false);
    image.clear (image.getBounds(), juce::Colour (0xFFFF00FF));
    return image;
}

// The largest difference between the two colours in any channel.
inline int channelDifference (juce::Colour a, juce::Colour b)
{
    return juce::jmax (std::abs (a.getRed() - b.getRed()), std::abs (a.getGreen() - b.getGreen()),
                       std::abs (a.getBlue() - b.getBlue()), std::abs (a.getAlpha() - b.getAlpha()));
}
} // namespace PixelCompare
