// The editor's main panel: the cached static background, then the layers that follow
// the plug-in's state, in stacking order.

#include "editor/shell/VeltraneAudioProcessorEditor.h"

#include "editor/shell/VeltraneEditorLayout.h"
#include "editor/shell/VeltraneLogoPlate.h"
#include "editor/shell/VeltranePanelBackground.h"
#include "lookandfeel/VeltraneSeriesFaceplate.h"
#include "lookandfeel/VeltraneShadows.h"
#include "processor/VeltraneParameterIds.h"

#include <algorithm>
#include <array>

namespace
{
namespace ids = VeltraneParameterIds;
namespace layout = VeltraneEditorLayout;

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

// The plaque over everything, resampled once per size into a picture that later frames
// copy: resampling the full-size artwork is one of the costliest layers of a frame. A few
// sizes are kept, for editors of several instances open at different sizes.
void drawTopLogoPlate (juce::Graphics& g, juce::Rectangle<float> area)
{
    struct Picture
    {
        juce::Rectangle<float> area;
        juce::Image image;
        juce::Point<int> origin;
    };
    static std::array<Picture, 4> pictures;   // message thread only; the most recent first

    const auto& plaque = veltrane::logoPlaqueArtwork();
    if (! plaque.isValid() || plaque.getWidth() <= 0)
        return;

    auto found = std::find_if (pictures.begin(), pictures.end(),
                               [area] (const Picture& p) { return p.image.isValid() && p.area == area; });
    if (found == pictures.end())
    {
        found = std::prev (pictures.end());
        const auto height = (float) plaque.getHeight() * area.getWidth() / (float) plaque.getWidth();
        const auto bounds = area.withHeight (height).getSmallestIntegerContainer();
        found->area = area;
        found->origin = bounds.getPosition();
        found->image = juce::Image (juce::Image::ARGB, juce::jmax (1, bounds.getWidth()), juce::jmax (1, bounds.getHeight()), true);
        juce::Graphics pictureGraphics (found->image);
        pictureGraphics.setOrigin (-found->origin);
        veltrane::drawLogoPlate (pictureGraphics, area);
    }
    std::rotate (pictures.begin(), found, std::next (found));

    const auto& picture = pictures.front();
    juce::Graphics::ScopedSaveState state (g);
    g.setOpacity (1.0f);   // whatever colour the layers before left behind
    g.drawImageAt (picture.image, picture.origin.x, picture.origin.y);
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

    // Background, power well, header strips and loudness strip.
    VeltraneHeaderBand::Look look;
    look.themeIndex = seriesThemeIndex;
    look.uiScale = uiScale;
    look.powerGlow = parameterValue (ids::enabled) >= 0.5f && parameterValue (ids::mix) > 0.0001f
                     && powerButton.getToggleState();

    VeltraneLoudnessStrip::Readings readings;
    readings.texts = loudnessTexts;
    readings.shortTermValid = processor.shortTermValid.load (std::memory_order_acquire);
    readings.momentaryValid = processor.momentaryValid.load (std::memory_order_acquire);
    readings.integratedValid = processor.integratedValid.load (std::memory_order_acquire);
    readings.momentaryLufs = processor.momentaryLufs.load (std::memory_order_acquire);
    readings.shortTermLufs = processor.shortTermLufs.load (std::memory_order_acquire);
    headerBand.draw (g, backgroundCache, backgroundRebuildCount, look, readings);

    paintInstruments (g);

    // Layers out of the clip region are skipped: their paths cost even when nothing lands.
    const auto& theme = veltrane::seriesFaceplate (seriesThemeIndex);
    const auto plate = layout::scaledFloat (layout::bottomPlate, uiScale);
    if (g.clipRegionIntersects (VeltranePanelBackground::shadowReach (plate, juce::roundToInt (10.0f * uiScale),
                                                                      { 0, juce::roundToInt (4.0f * uiScale) })))
        drawBottomPlate (g, uiScale, theme.accent);

    const auto logo = layout::scaledFloat (layout::logoPlate, uiScale);
    if (g.clipRegionIntersects (logo.getSmallestIntegerContainer()))   // the plaque is no taller than its area
        drawTopLogoPlate (g, logo);
}
