// The editor's main panel: the cached static background, then the layers that follow
// the plug-in's state, in stacking order.

#include "editor/shell/VeltraneAudioProcessorEditor.h"

#include "editor/shell/VeltraneEditorLayout.h"
#include "editor/shell/VeltraneLogoPlate.h"
#include "lookandfeel/VeltraneSeriesFaceplate.h"
#include "lookandfeel/VeltraneShadows.h"

#include <algorithm>
#include <array>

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

    // Background, power well, header strips and loudness strip.
    VeltraneHeaderBand::Look look;
    look.themeIndex = seriesThemeIndex;
    look.uiScale = uiScale;
    look.powerGlow = shown.powerGlow;
    headerBand.draw (g, backgroundImage, background.renderCount(), look, shown.loudness);

    paintInstruments (g);

    const auto logo = layout::scaledFloat (layout::logoPlate, uiScale);
    if (g.clipRegionIntersects (logo.getSmallestIntegerContainer()))   // the plaque is no taller than its area
        drawTopLogoPlate (g, logo);
}
