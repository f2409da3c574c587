// The editor's main panel: the cached static background, then the layers that follow
// the plug-in's state, in stacking order.

#include "VeltraneAudioProcessorEditor.h"

#include "VeltraneEditorLayout.h"
#include "VeltraneLogoPlate.h"
#include "VeltraneLoudnessStrip.h"
#include "VeltranePanelBackground.h"
#include "lookandfeel/VeltraneSeriesFaceplate.h"
#include "lookandfeel/VeltraneShadows.h"
#include "processor/VeltraneParameterIds.h"

namespace
{
namespace ids = VeltraneParameterIds;
namespace layout = VeltraneEditorLayout;

void drawPowerWell (juce::Graphics& g, float s, bool glowing)
{
    if (glowing)
    {
        g.setGradientFill (juce::ColourGradient (juce::Colour (0x0EFF1E28), 122.0f * s, 117.0f * s,
                                                 juce::Colour (0x00FF1E28), 39.0f * s, 36.0f * s, true));
        g.fillRoundedRectangle (layout::scaledFloat (layout::powerGlow, s), 7.0f * s);
    }

    const auto well = layout::scaledFloat (layout::powerWell, s);
    veltrane::drawSoftShadow (g, well, 5.0f * s, juce::roundToInt (16.0f * s),
                              { juce::roundToInt (2.0f * s), juce::roundToInt (7.0f * s) }, juce::Colour (0xA6000000));
    g.setGradientFill (juce::ColourGradient::vertical (juce::Colour (0xFF35383A), well.getY(),
                                                       juce::Colour (0xFF070809), well.getBottom()));
    g.fillRoundedRectangle (well, 4.0f * s);
    g.setColour (juce::Colour (0x52696D70));
    g.drawRoundedRectangle (well, 4.0f * s, 0.8f * s);
}

void drawHeader (juce::Graphics& g, juce::Rectangle<float> r, float s, const veltrane::SeriesFaceplate& theme)
{
    veltrane::drawSoftShadow (g, r, 5.0f * s, juce::roundToInt (8.0f * s), { 0, juce::roundToInt (3.0f * s) },
                              juce::Colour (0x9E000000));
    g.setGradientFill (juce::ColourGradient::vertical (theme.barTop, r.getY(), theme.barBottom, r.getBottom()));
    g.fillRoundedRectangle (r, 5.0f * s);
    g.setColour (theme.barOutline);
    g.drawRoundedRectangle (r, 5.0f * s, 1.0f * s);
}

void drawBottomPlate (juce::Graphics& g, float s, juce::Colour accent)
{
    const auto plate = layout::scaledFloat (layout::bottomPlate, s);
    veltrane::drawSoftShadow (g, plate, 11.0f * s, juce::roundToInt (10.0f * s), { 0, juce::roundToInt (4.0f * s) },
                              juce::Colour (0xB8000000));
    g.setColour (juce::Colour (0xFF030405));
    g.fillRoundedRectangle (plate, 11.0f * s);
    g.setColour (accent);
    g.drawRoundedRectangle (plate, 11.0f * s, 1.2f * s);
}
} // namespace

void VeltraneAudioProcessorEditor::paint (juce::Graphics& g)
{
    if (! backgroundCache.isValid() || backgroundCacheTheme != seriesThemeIndex
        || backgroundCache.getWidth() != getWidth() || backgroundCache.getHeight() != getHeight())
    {
        backgroundCache = VeltranePanelBackground::render (seriesThemeIndex, getWidth(), getHeight(), uiScale);
        backgroundCacheTheme = seriesThemeIndex;
        ++backgroundRebuildCount;
    }
    g.drawImageAt (backgroundCache, 0, 0);

    const auto& theme = veltrane::seriesFaceplate (seriesThemeIndex);
    const bool active = parameterValue (ids::enabled) >= 0.5f && parameterValue (ids::mix) > 0.0001f;
    drawPowerWell (g, uiScale, active && powerButton.getToggleState());

    for (const auto& strip : layout::headerStrips)
        drawHeader (g, layout::scaledFloat (strip, uiScale), uiScale, theme);

    VeltraneLoudnessStrip::Readings readings;
    readings.texts = loudnessTexts;
    readings.shortTermValid = processor.shortTermValid.load (std::memory_order_acquire);
    readings.momentaryValid = processor.momentaryValid.load (std::memory_order_acquire);
    readings.integratedValid = processor.integratedValid.load (std::memory_order_acquire);
    readings.momentaryLufs = processor.momentaryLufs.load (std::memory_order_acquire);
    readings.shortTermLufs = processor.shortTermLufs.load (std::memory_order_acquire);
    VeltraneLoudnessStrip::draw (g, uiScale, readings);

    // The meters, analytics views, fader scales, dial rings and compressor panels belong
    // between the loudness strip and the bottom plate.

    drawBottomPlate (g, uiScale, theme.accent);
    veltrane::drawLogoPlate (g, layout::scaledFloat (layout::logoPlate, uiScale));
}
