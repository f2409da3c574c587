#pragma once

#include "editor/instruments/VeltraneLoudnessStrip.h"

#include <juce_graphics/juce_graphics.h>

// The top of the panel over the static background: the power well, the two header strips
// and the loudness strip. All but the loudness readings change only with the theme, the size
// and the power glow, and go into the still picture of the panel.
class VeltraneHeaderBand
{
public:
    struct Look
    {
        int themeIndex = 0;
        float uiScale = 1.0f;
        bool powerGlow = false;   // the plug-in is active and the power button shows on
    };

    // The band's layers painted directly over a background already drawn, in stacking
    // order: power well, header strips, loudness strip.
    static void drawLayers (juce::Graphics&, const Look&, const VeltraneLoudnessStrip::Readings&);

    // The same without the loudness readings.
    static void drawStillLayers (juce::Graphics&, const Look&);

    // Rows from the top that the band's layers can reach at this scale.
    static int height (float uiScale);

    // Everything the power glow and the power well can touch.
    static juce::Rectangle<int> powerWellReach (float uiScale);

private:
    static void drawPowerWell (juce::Graphics&, float uiScale, bool glowing);
    static void drawHeaderStrips (juce::Graphics&, float uiScale, int themeIndex);
    static juce::Rectangle<int> headerReach (juce::Rectangle<float> strip, float uiScale);
};
