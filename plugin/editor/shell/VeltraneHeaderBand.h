#pragma once

#include "editor/instruments/VeltraneLoudnessStrip.h"

#include <juce_graphics/juce_graphics.h>

#include <array>

// The top of the panel: the static background, the power well, the two header strips and
// the loudness strip. Everything there but the loudness values and units is kept in an
// opaque image per power-glow state, built from the background image, so that a repaint
// of the strip blits it and draws only the readings.
class VeltraneHeaderBand
{
public:
    struct Look
    {
        int themeIndex = 0;
        float uiScale = 1.0f;
        bool powerGlow = false;   // the plug-in is active and the power button shows on
    };

    // The background, then the band's layers: from the cached picture (rebuilt when
    // backgroundVersion, the size or the look changes), drawing only what meets the clip.
    void draw (juce::Graphics&, const juce::Image& background, int backgroundVersion, const Look&,
               const VeltraneLoudnessStrip::Readings&);

    // The band's layers painted directly over a background already drawn, in stacking
    // order: power well, header strips, loudness strip.
    static void drawLayers (juce::Graphics&, const Look&, const VeltraneLoudnessStrip::Readings&);

    // Rows from the top that the band's layers can reach at this scale.
    static int height (float uiScale);

    int rebuildCount() const noexcept { return rebuilds; }

    // Everything the power glow and the power well can touch.
    static juce::Rectangle<int> powerWellReach (float uiScale);

private:
    struct Picture
    {
        juce::Image image;
        int backgroundVersion = -1;
        int themeIndex = -1;
    };

    const juce::Image& picture (const juce::Image& background, int backgroundVersion, const Look&);

    static void drawPowerWell (juce::Graphics&, float uiScale, bool glowing);
    static void drawHeaderStrips (juce::Graphics&, float uiScale, int themeIndex);
    static juce::Rectangle<int> headerReach (juce::Rectangle<float> strip, float uiScale);

    std::array<Picture, 2> pictures;   // without and with the power glow
    int rebuilds = 0;
};
