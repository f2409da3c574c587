#include "editor/shell/VeltraneHeaderBand.h"

#include "editor/shell/VeltraneEditorLayout.h"
#include "editor/shell/VeltranePanelBackground.h"
#include "lookandfeel/VeltranePalette.h"
#include "lookandfeel/VeltraneSeriesFaceplate.h"
#include "lookandfeel/VeltraneShadows.h"

namespace layout = VeltraneEditorLayout;
namespace colours = veltrane::palette::header;

void VeltraneHeaderBand::drawLayers (juce::Graphics& g, const Look& look, const VeltraneLoudnessStrip::Readings& readings)
{
    drawPowerWell (g, look.uiScale, look.powerGlow);
    drawHeaderStrips (g, look.uiScale, look.themeIndex);
    VeltraneLoudnessStrip::draw (g, look.uiScale, readings);
}

void VeltraneHeaderBand::drawStillLayers (juce::Graphics& g, const Look& look)
{
    drawPowerWell (g, look.uiScale, look.powerGlow);
    drawHeaderStrips (g, look.uiScale, look.themeIndex);
    VeltraneLoudnessStrip::drawFrames (g, look.uiScale);
}

int VeltraneHeaderBand::height (float s)
{
    auto reach = powerWellReach (s).getUnion (layout::scaledFloat (layout::loudnessStrip, s).getSmallestIntegerContainer());
    for (const auto& strip : layout::headerStrips)
        reach = reach.getUnion (headerReach (layout::scaledFloat (strip, s), s));
    return juce::jmax (0, reach.getBottom());
}

juce::Rectangle<int> VeltraneHeaderBand::powerWellReach (float s)
{
    return layout::scaledFloat (layout::powerGlow, s).getSmallestIntegerContainer().getUnion (
        VeltranePanelBackground::shadowReach (layout::scaledFloat (layout::powerWell, s), juce::roundToInt (16.0f * s),
                                              { juce::roundToInt (2.0f * s), juce::roundToInt (7.0f * s) }));
}

juce::Rectangle<int> VeltraneHeaderBand::headerReach (juce::Rectangle<float> strip, float s)
{
    return VeltranePanelBackground::shadowReach (strip, juce::roundToInt (8.0f * s), { 0, juce::roundToInt (3.0f * s) });
}

void VeltraneHeaderBand::drawPowerWell (juce::Graphics& g, float s, bool glowing)
{
    if (glowing)
    {
        g.setGradientFill (juce::ColourGradient (colours::powerGlow, 122.0f * s, 117.0f * s,
                                                 colours::powerGlowEnd, 39.0f * s, 36.0f * s, true));
        g.fillRoundedRectangle (layout::scaledFloat (layout::powerGlow, s), 7.0f * s);
    }

    const auto well = layout::scaledFloat (layout::powerWell, s);
    veltrane::drawSoftShadow (g, well, 5.0f * s, juce::roundToInt (16.0f * s),
                              { juce::roundToInt (2.0f * s), juce::roundToInt (7.0f * s) }, colours::powerWellShadow);
    g.setGradientFill (juce::ColourGradient::vertical (colours::powerWellTop, well.getY(),
                                                       colours::powerWellBottom, well.getBottom()));
    g.fillRoundedRectangle (well, 4.0f * s);
    g.setColour (colours::powerWellOutline);
    g.drawRoundedRectangle (well, 4.0f * s, 0.8f * s);
}

void VeltraneHeaderBand::drawHeaderStrips (juce::Graphics& g, float s, int themeIndex)
{
    const auto& theme = veltrane::seriesFaceplate (themeIndex);
    for (const auto& strip : layout::headerStrips)
    {
        const auto r = layout::scaledFloat (strip, s);
        veltrane::drawSoftShadow (g, r, 5.0f * s, juce::roundToInt (8.0f * s), { 0, juce::roundToInt (3.0f * s) },
                                  colours::stripShadow);
        g.setGradientFill (juce::ColourGradient::vertical (theme.barTop, r.getY(), theme.barBottom, r.getBottom()));
        g.fillRoundedRectangle (r, 5.0f * s);
        g.setColour (theme.barOutline);
        g.drawRoundedRectangle (r, 5.0f * s, 1.0f * s);
    }
}
