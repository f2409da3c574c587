#pragma once

#include <juce_graphics/juce_graphics.h>

// The layers of the main panel that change only with theme and size: faceplate, bays,
// logo plaque and the six wells, rendered once into an image the editor blits.
class VeltranePanelBackground
{
public:
    static juce::Image render (int themeIndex, int width, int height, float uiScale);

    // Draws the part of the image inside area at the origin, copying only the tiles that
    // meet the clip region: one blit under a clip of many small areas would walk every
    // row of the image.
    static void drawWithinClip (juce::Graphics&, const juce::Image&, juce::Rectangle<int> area);

    // The pixels a soft shadow of the area with this radius and offset can reach, and the area.
    // The plate under the drive-mode and bypass buttons, with its shadow.
    static void drawBottomPlate (juce::Graphics&, float uiScale, juce::Colour accent);

    static juce::Rectangle<int> shadowReach (juce::Rectangle<float> area, int radius, juce::Point<int> offset);

private:
    static void drawFaceplate (juce::Graphics&, int themeIndex, int width, int height);
    static void drawBay (juce::Graphics&, juce::Rectangle<float> bay, float s);
    static void drawWell (juce::Graphics&, juce::Rectangle<float> well, float s, juce::Colour accent);
};
