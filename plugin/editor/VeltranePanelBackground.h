#pragma once

#include <juce_graphics/juce_graphics.h>

// The layers of the main panel that change only with theme and size: faceplate, bays,
// logo plaque and the six wells, rendered once into an image the editor blits.
class VeltranePanelBackground
{
public:
    static juce::Image render (int themeIndex, int width, int height, float uiScale);

private:
    static void drawFaceplate (juce::Graphics&, int themeIndex, int width, int height);
    static void drawBay (juce::Graphics&, juce::Rectangle<float> bay, float s);
    static void drawWell (juce::Graphics&, juce::Rectangle<float> well, float s, juce::Colour accent);
};
