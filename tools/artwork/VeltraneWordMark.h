#pragma once

#include <juce_graphics/juce_graphics.h>

// The product's word mark: a large line of lettering with a smaller line beneath it,
// as outlines, for the plaque photograph and the vector logo.
class VeltraneWordMark
{
public:
    static constexpr const char* mainLine = "VELTRANE";
    static constexpr const char* subLine = "Q V   A U D I O";

    struct Lines { juce::Path main, sub; };

    // Both lines fitted together (aspect kept) into the area; the second line is
    // subScale times the height of the first.
    static Lines lettering (juce::Rectangle<float> area, float subScale);

    // SVG 1.1 document of the lettering on a 5220 x 1420 view box, black fill.
    static juce::String svg();

private:
    static juce::Path line (const juce::String& text, float height, float tracking);
};
