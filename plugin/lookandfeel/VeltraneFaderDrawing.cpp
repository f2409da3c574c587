#include "VeltraneFaderDrawing.h"

#include "VeltraneShadows.h"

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
    g.setColour (palette::fader::ridgeShadow);
    g.fillRect (juce::Rectangle<float> (left, (float) juce::roundToInt (top + height), right - left, 1.0f));
}
} // namespace

const FaderPalette& faderPalette (int themeIndex)
{
    if (themeIndex == 1 || themeIndex == 4)
        return palette::fader::darkCap;
    return themeIndex == 5 ? palette::fader::brassCap : palette::fader::silverCap;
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
    const auto& colours = faderPalette (themeIndex);

    g.setColour (palette::fader::slotSurround);
    g.fillRoundedRectangle (cx - 0.72f * w, f.trackTop - s, 1.44f * w, f.trackBottom - f.trackTop + 2.0f * s, 0.48f * w);
    g.setColour (palette::fader::slotGroove);
    g.fillRoundedRectangle (cx - 0.5f * w, f.trackTop, w, f.trackBottom - f.trackTop, 0.42f * w);
    g.setColour (palette::fader::slotCentreLine);
    g.fillRoundedRectangle (cx - 0.13f * w, f.trackTop + 3.0f * s, 0.16f * w, f.trackBottom - f.trackTop - 6.0f * s, s);

    const auto origin = f.capOrigin (proportion);
    const auto capX = origin.x, capY = origin.y, C_ = f.capWidth, H = f.capHeight;
    const juce::Rectangle<float> cap (capX, capY, C_, H);
    drawSoftShadow (g, cap, 3.0f * s, juce::roundToInt (10.0f * s), { 0, juce::roundToInt (4.0f * s) },
                    palette::fader::capShadow);

    g.setGradientFill (juce::ColourGradient (colours.capTop, 0.0f, capY, colours.capBottom, 0.0f, capY + H, false));
    g.fillRoundedRectangle (cap, 2.0f * s);

    const auto r = 0.048f * H, left = capX + s, right = capX + C_ - s;
    for (int k = 0; k < 4; ++k)
    {
        const bool light = k % 2 == 0;
        drawRidge (g, left, right, capY + 0.08f * H + (float) k * 1.28f * r, r,
                   light ? colours.lightRidgeTop : colours.darkRidgeTop, light ? colours.lightRidgeBottom : colours.darkRidgeBottom);
    }
    g.setColour (colours.centreLine);
    g.fillRect (juce::Rectangle<float> (capX + s, capY + 0.42f * H, C_ - 2.0f * s, 0.105f * H));
    for (int k = 0; k < 5; ++k)
    {
        const bool light = k % 2 == 1;
        drawRidge (g, left, right, capY + 0.57f * H + (float) k * 1.2f * r, r,
                   light ? colours.lightRidgeTop : colours.darkRidgeTop, light ? colours.lightRidgeBottom : colours.darkRidgeBottom);
    }

    if (C_ - 4.0f * s > 0.0f)
    {
        g.setColour (colours.topHighlight);
        g.fillRect (juce::Rectangle<float> (capX + 2.0f * s, (float) juce::roundToInt (capY + 2.0f * s), C_ - 4.0f * s, 1.0f));
    }
    g.setColour (colours.outline);
    g.drawRoundedRectangle (cap, 2.0f * s, 1.2f * s);
}
} // namespace veltrane
