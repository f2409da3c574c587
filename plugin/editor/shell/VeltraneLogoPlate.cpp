#include "editor/shell/VeltraneLogoPlate.h"

#include "lookandfeel/VeltraneArtwork.h"

namespace veltrane
{
namespace
{
constexpr int cornerSize = 19;

juce::Image makePlaque()
{
    const auto source = embeddedPng ("Plaque.jpg");
    if (! source.isValid())
        return {};

    auto plaque = source.getClippedImage ({ 15, 27, 972, 255 }).convertedToFormat (juce::Image::ARGB);
    plaque.duplicateIfShared();

    const int w = plaque.getWidth();
    const int h = plaque.getHeight();
    for (int y = 0; y < juce::jmin (cornerSize, h); ++y)
    {
        for (int x = 0; x < juce::jmin (cornerSize, w); ++x)
        {
            const int dx = cornerSize - x;
            const int dy = cornerSize - y;
            if (dx * dx + dy * dy <= cornerSize * cornerSize)
                continue;
            // The same offset from each of the four corners.
            plaque.setPixelAt (x, y, juce::Colours::transparentBlack);
            plaque.setPixelAt (w - 1 - x, y, juce::Colours::transparentBlack);
            plaque.setPixelAt (x, h - 1 - y, juce::Colours::transparentBlack);
            plaque.setPixelAt (w - 1 - x, h - 1 - y, juce::Colours::transparentBlack);
        }
    }
    return plaque;
}
} // namespace

juce::Image logoPlaqueArtwork()
{
    LogoPictures::Shared pictures;
    if (pictures->plaque.isNull())
        pictures->plaque = makePlaque();
    return pictures->plaque;
}

void drawLogoPlate (juce::Graphics& g, juce::Rectangle<float> area)
{
    const auto& plaque = logoPlaqueArtwork();
    if (! plaque.isValid() || plaque.getWidth() <= 0)
        return;

    juce::Graphics::ScopedSaveState state (g);
    g.setOpacity (1.0f);
    const float scale = area.getWidth() / (float) plaque.getWidth();
    g.drawImageTransformed (plaque, juce::AffineTransform::scale (scale).translated (area.getX(), area.getY()));
}
} // namespace veltrane
