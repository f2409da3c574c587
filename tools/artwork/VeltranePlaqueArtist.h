#pragma once

#include <juce_graphics/juce_graphics.h>

// Photograph of the dark brushed name plate with the word mark and four screws,
// lying on a light surface. The plate itself fills (15, 27, 972, 255).
class VeltranePlaqueArtist
{
public:
    static constexpr int width = 1002;
    static constexpr int height = 310;

    static juce::Rectangle<int> plateArea() { return { 15, 27, 972, 255 }; }
    static juce::Image paint();

private:
    static juce::Image brushedPlate();
};
