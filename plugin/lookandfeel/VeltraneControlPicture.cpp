#include "VeltraneControlPicture.h"

#include "VeltraneLookAndFeel.h"

void VeltraneControlPicture::paint (juce::Graphics& g)
{
    const auto bounds = owner.getLocalBounds();
    const auto scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    const auto pixels = bounds * scale;
    const auto shownTheme = currentTheme();

    if (image.isNull() || image.getWidth() != juce::jmax (1, pixels.getWidth())
        || image.getHeight() != juce::jmax (1, pixels.getHeight()) || scale != pixelScale || shownTheme != theme)
    {
        image = juce::Image (juce::Image::ARGB, juce::jmax (1, pixels.getWidth()), juce::jmax (1, pixels.getHeight()), true);
        validArea.clear();
        pixelScale = scale;
        theme = shownTheme;
    }

    if (! validArea.containsRectangle (bounds))
    {
        juce::Graphics picture (image);
        auto& context = picture.getInternalContext();
        context.addTransform (juce::AffineTransform::scale (scale));
        for (const auto& r : validArea)
            context.excludeClipRectangle (r);
        context.setFill (juce::Colours::transparentBlack);
        context.fillRect (bounds, true);
        context.setFill (juce::Colours::black);
        owner.paintEntireComponent (picture, true);
        validArea = bounds;
    }

    juce::Graphics::ScopedSaveState state (g);
    g.setColour (juce::Colours::black.withAlpha (owner.getAlpha()));
    g.drawImageTransformed (image, juce::AffineTransform::scale ((float) bounds.getWidth() / (float) image.getWidth(),
                                                                 (float) bounds.getHeight() / (float) image.getHeight()));
}

bool VeltraneControlPicture::invalidateAll()
{
    validArea.clear();
    return true;
}

bool VeltraneControlPicture::invalidate (const juce::Rectangle<int>& area)
{
    validArea.subtract (area);
    return true;
}

void VeltraneControlPicture::releaseResources()
{
    image = {};
    validArea.clear();
}

void VeltraneControlPicture::keep (juce::Component& control, bool shouldKeep)
{
    const bool keeping = dynamic_cast<VeltraneControlPicture*> (control.getCachedComponentImage()) != nullptr;
    if (shouldKeep != keeping)
        control.setCachedComponentImage (shouldKeep ? new VeltraneControlPicture (control) : nullptr);
}

int VeltraneControlPicture::currentTheme() const
{
    if (const auto* lookAndFeel = dynamic_cast<const VeltraneLookAndFeel*> (&owner.getLookAndFeel()))
        return lookAndFeel->seriesThemeIndex;
    return -1;
}
