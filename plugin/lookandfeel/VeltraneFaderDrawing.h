#pragma once

#include "lookandfeel/VeltranePalette.h"

#include <juce_graphics/juce_graphics.h>

namespace veltrane
{
// Cap colours of the vertical fader in one theme.
using FaderPalette = palette::fader::Cap;

const FaderPalette& faderPalette (int themeIndex);

// Geometry of a vertical fader drawn into (x, y, width, height).
struct FaderGeometry
{
    float scale, centreX, top, bottom, capHeight, capWidth, trackTop, trackBottom, slotWidth;

    static FaderGeometry of (float x, float y, float width, float height) noexcept;

    // Top-left corner of the cap for a proportion 0..1 of the travel (1 = top), clamped.
    juce::Point<float> capOrigin (double proportion) const noexcept;
};

// Slot, groove and cap of a vertical fader at `proportion` (0 bottom, 1 top).
void drawVerticalFader (juce::Graphics& g, float x, float y, float width, float height, double proportion,
                        int themeIndex);
} // namespace veltrane
