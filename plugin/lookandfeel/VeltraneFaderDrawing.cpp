#include "VeltraneFaderDrawing.h"

#include "VeltraneShadows.h"

#include <array>
#include <cmath>

namespace veltrane
{
namespace
{
using C = juce::Colour;

void drawRidge (juce::Graphics& g, float left, float right, float top, float height, C upper, C lower)
{
    if (! (right > left))
        return;
    g.setGradientFill (juce::ColourGradient (upper, 0.0f, top, lower, 0.0f, top + height, false));
    g.fillRect (juce::Rectangle<float>::leftTopRightBottom (left, top, right, top + height));
    g.setColour (C (0x94000000));
    g.fillRect (juce::Rectangle<float> (left, (float) juce::roundToInt (top + height), right - left, 1.0f));
}
} // namespace

const FaderPalette& faderPalette (int themeIndex)
{
    static const std::array<FaderPalette, 3> palettes { {
        // themes 1 and 4
        { C (0xFF55595C), C (0xFF151719), C (0xFF85898B), C (0xFF383B3D), C (0xFF292C2E), C (0xFF101112),
          C (0xFF090A0B), C (0x85A5A8AA), C (0xFF0C0D0E) },
        // theme 5
        { C (0xFFE1C27B), C (0xFF725020), C (0xFFFFE4A0), C (0xFFB2873D), C (0xFF8B672E), C (0xFF493116),
          C (0xFF392713), C (0xC2FFEDBF), C (0xFF493217) },
        // every other theme
        { C (0xFFBFC1C2), C (0xFF3C3F41), C (0xFFE1E2E2), C (0xFF74787A), C (0xFF55595B), C (0xFF202224),
          C (0xFF08090A), C (0xADF0F1F1), C (0xFF252729) },
    } };
    if (themeIndex == 1 || themeIndex == 4)
        return palettes[0];
    return themeIndex == 5 ? palettes[1] : palettes[2];
}

FaderGeometry FaderGeometry::of (float x, float y, float width, float height) noexcept
{
    FaderGeometry f {};
    f.scale = juce::jmin (height / 500.0f, width / 76.0f);
    f.centreX = x + 0.5f * width;
    f.top = y + 5.0f * f.scale;
    f.bottom = y + height - 5.0f * f.scale;
    f.capHeight = juce::jmin (0.2f * height, 100.0f * f.scale);
    f.capWidth = 0.535f * f.capHeight;
    f.trackTop = f.top + 0.5f * f.capHeight;
    f.trackBottom = f.bottom - 0.5f * f.capHeight;
    f.slotWidth = juce::jmax (0.24f * width, 19.0f * f.scale);
    return f;
}

juce::Point<float> FaderGeometry::capOrigin (double proportion) const noexcept
{
    // A non-finite proportion puts the cap at the bottom.
    const auto p = std::isfinite (proportion) ? (float) proportion : 0.0f;
    const auto capY = trackBottom + (trackTop - trackBottom) * p - 0.5f * capHeight;
    return { centreX - 0.5f * capWidth, juce::jmax (top, juce::jmin (capY, bottom - capHeight)) };
}

void drawVerticalFader (juce::Graphics& g, float x, float y, float width, float height, double proportion,
                        int themeIndex)
{
    const auto f = FaderGeometry::of (x, y, width, height);
    const auto s = f.scale, w = f.slotWidth, cx = f.centreX;
    const auto& palette = faderPalette (themeIndex);

    g.setColour (C (0xFF010203));
    g.fillRoundedRectangle (cx - 0.72f * w, f.trackTop - s, 1.44f * w, f.trackBottom - f.trackTop + 2.0f * s, 0.48f * w);
    g.setColour (C (0xFF17191A));
    g.fillRoundedRectangle (cx - 0.5f * w, f.trackTop, w, f.trackBottom - f.trackTop, 0.42f * w);
    g.setColour (C (0xD9626568));
    g.fillRoundedRectangle (cx - 0.13f * w, f.trackTop + 3.0f * s, 0.16f * w, f.trackBottom - f.trackTop - 6.0f * s, s);

    const auto origin = f.capOrigin (proportion);
    const auto capX = origin.x, capY = origin.y, C_ = f.capWidth, H = f.capHeight;
    const juce::Rectangle<float> cap (capX, capY, C_, H);
    drawSoftShadow (g, cap, 3.0f * s, juce::roundToInt (10.0f * s), { 0, juce::roundToInt (4.0f * s) }, C (0xAD000000));

    g.setGradientFill (juce::ColourGradient (palette.capTop, 0.0f, capY, palette.capBottom, 0.0f, capY + H, false));
    g.fillRoundedRectangle (cap, 2.0f * s);

    const auto r = 0.048f * H, left = capX + s, right = capX + C_ - s;
    for (int k = 0; k < 4; ++k)
    {
        const bool light = k % 2 == 0;
        drawRidge (g, left, right, capY + 0.08f * H + (float) k * 1.28f * r, r,
                   light ? palette.lightRidgeTop : palette.darkRidgeTop, light ? palette.lightRidgeBottom : palette.darkRidgeBottom);
    }
    g.setColour (palette.centreLine);
    g.fillRect (juce::Rectangle<float> (capX + s, capY + 0.42f * H, C_ - 2.0f * s, 0.105f * H));
    for (int k = 0; k < 5; ++k)
    {
        const bool light = k % 2 == 1;
        drawRidge (g, left, right, capY + 0.57f * H + (float) k * 1.2f * r, r,
                   light ? palette.lightRidgeTop : palette.darkRidgeTop, light ? palette.lightRidgeBottom : palette.darkRidgeBottom);
    }

    if (C_ - 4.0f * s > 0.0f)
    {
        g.setColour (palette.topHighlight);
        g.fillRect (juce::Rectangle<float> (capX + 2.0f * s, (float) juce::roundToInt (capY + 2.0f * s), C_ - 4.0f * s, 1.0f));
    }
    g.setColour (palette.outline);
    g.drawRoundedRectangle (cap, 2.0f * s, 1.2f * s);
}
} // namespace veltrane
