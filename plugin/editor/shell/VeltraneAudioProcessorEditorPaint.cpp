// The editor's main panel: the still picture (the static background with every layer that
// changes only with a few settings over it), then the layers that move with the signal and
// the controls. No still layer reaches a moving one painted before it, so the stacking order
// is that of painting every layer one over the other.

#include "editor/shell/VeltraneAudioProcessorEditor.h"

#include "editor/shell/VeltraneEditorLayout.h"
#include "editor/shell/VeltraneLogoPlate.h"
#include "editor/shell/VeltranePanelBackground.h"
#include "editor/shell/VeltraneStillPanel.h"
#include "editor/instruments/VeltraneCompressorPanel.h"
#include "editor/instruments/VeltraneDigitalMeter.h"
#include "lookandfeel/VeltraneSeriesFaceplate.h"
#include "lookandfeel/VeltraneShadows.h"

#include <algorithm>
#include <array>
#include <vector>

namespace
{
namespace layout = VeltraneEditorLayout;

// The plaque over everything, resampled once per size into a picture that later frames
// copy: resampling the full-size artwork is one of the costliest layers of a frame. A few
// sizes are kept, for editors of several instances open at different sizes.
void drawTopLogoPlate (juce::Graphics& g, juce::Rectangle<float> area)
{
    constexpr size_t keptSizes = 4;
    veltrane::LogoPictures::Shared pictures;
    auto& resampled = pictures->resampled;

    auto found = std::find_if (resampled.begin(), resampled.end(),
                               [area] (const auto& p) { return p.image.isValid() && p.area == area; });
    if (found == resampled.end())
    {
        const auto plaque = veltrane::logoPlaqueArtwork();
        if (! plaque.isValid() || plaque.getWidth() <= 0)
            return;

        const auto height = (float) plaque.getHeight() * area.getWidth() / (float) plaque.getWidth();
        const auto bounds = area.withHeight (height).getSmallestIntegerContainer();
        veltrane::LogoPictures::Resampled fresh { area,
                                                  juce::Image (juce::Image::ARGB, juce::jmax (1, bounds.getWidth()),
                                                               juce::jmax (1, bounds.getHeight()), true),
                                                  bounds.getPosition() };
        {
            juce::Graphics pictureGraphics (fresh.image);
            pictureGraphics.setOrigin (-fresh.origin);
            veltrane::drawLogoPlate (pictureGraphics, area);
        }
        if (resampled.size() >= keptSizes)
            resampled.pop_front();
        resampled.push_back (std::move (fresh));
        found = std::prev (resampled.end());
    }

    const auto& picture = *found;
    juce::Graphics::ScopedSaveState state (g);
    g.setOpacity (1.0f);   // whatever colour the layers before left behind
    g.drawImageAt (picture.image, picture.origin.x, picture.origin.y);
}
} // namespace

void VeltraneAudioProcessorEditor::paint (juce::Graphics& g)
{
    const auto& backgroundImage = background.get (seriesThemeIndex, getWidth(), getHeight(), uiScale);

    VeltraneStillPanel::Key key;
    key.backgroundVersion = background.renderCount();
    key.powerGlow = shown.powerGlow;
    key.analyticsView = shown.analyticsView;
    for (size_t i = 0; i < shown.levelMeters.size(); ++i)
        key.litMeters[i] = shown.levelMeters[i].lit;
    for (size_t i = 0; i < shown.gainReductionMeters.size(); ++i)
        key.litMeters[shown.levelMeters.size() + i] = shown.gainReductionMeters[i].lit;
    for (size_t side = 0; side < 2; ++side)
        key.digitalMetersEnabled[side] = shown.digitalMeters[side].enabled;

    const auto& still = stillPanel.picture (backgroundImage, key, [this] (juce::Graphics& p) { paintStillLayers (p, {}); });

    // Pieces copied instead of the still picture: each compressor panel's reach, with the panel
    // as its settings show it, and each digital meter's lit bands, with every segment lit.
    struct Piece
    {
        const juce::Image* image;
        juce::Rectangle<int> origin, within;
    };
    std::vector<Piece> pieces;
    for (size_t i = 0; i < 2; ++i)
    {
        const auto reach = VeltraneCompressorPanel::reachBounds (layout::scaledFloat (layout::compressorPanels[i], uiScale), uiScale);
        if (! g.clipRegionIntersects (reach))
            continue;
        const auto& image = compressorPanelPieces[i].picture (backgroundImage, key, shown.compressorPanels[i], reach,
                                                              [this] (juce::Graphics& p) { paintStillLayers (p, { false, true }); });
        pieces.push_back ({ &image, compressorPanelPieces[i].area(), compressorPanelPieces[i].area() });
    }
    for (size_t side = 0; side < 2; ++side)
    {
        const auto meter = digitalMeterRects[side].toFloat();
        for (const auto& band : VeltraneDigitalMeter::litBands (meter, uiScale, shown.digitalMeters[side]))
        {
            if (band.isEmpty() || ! g.clipRegionIntersects (band))
                continue;
            const auto reach = meter.expanded (VeltraneDigitalMeter::bodyReach (uiScale)).getSmallestIntegerContainer();
            const auto& image = litMeterPieces[side].picture (backgroundImage, key, true, reach,
                                                              [this] (juce::Graphics& p) { paintStillLayers (p, { true, false }); });
            pieces.push_back ({ &image, litMeterPieces[side].area(), band });
        }
    }

    {
        juce::Graphics::ScopedSaveState state (g);
        for (const auto& piece : pieces)
            g.excludeClipRegion (piece.within);
        VeltranePanelBackground::drawWithinClip (g, still, still.getBounds());
    }
    for (const auto& piece : pieces)
    {
        juce::Graphics::ScopedSaveState state (g);
        if (! g.reduceClipRegion (piece.within))
            continue;
        g.setOpacity (1.0f);
        g.drawImageAt (*piece.image, piece.origin.getX(), piece.origin.getY());
    }

    if (g.clipRegionIntersects (layout::scaledFloat (layout::loudnessStrip, uiScale).getSmallestIntegerContainer()))
        VeltraneLoudnessStrip::drawReadings (g, uiScale, shown.loudness);

    paintInstruments (g);
}

void VeltraneAudioProcessorEditor::paintStillLayers (juce::Graphics& g, StillLayers layers)
{
    VeltraneHeaderBand::Look look;
    look.themeIndex = seriesThemeIndex;
    look.uiScale = uiScale;
    look.powerGlow = shown.powerGlow;
    VeltraneHeaderBand::drawStillLayers (g, look);

    paintStillInstruments (g, layers);

    drawTopLogoPlate (g, layout::scaledFloat (layout::logoPlate, uiScale));
}
