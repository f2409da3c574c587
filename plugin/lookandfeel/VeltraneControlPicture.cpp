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
        ink = inkBounds (image);
    }

    // Only the part with ink is copied: a clear pixel leaves the window as it is.
    if (ink.isEmpty())
        return;
    juce::Graphics::ScopedSaveState state (g);
    g.setColour (juce::Colours::black.withAlpha (owner.getAlpha()));
    g.drawImageTransformed (image.getClippedImage (ink),
                            juce::AffineTransform::translation (ink.getPosition().toFloat())
                                .scaled ((float) bounds.getWidth() / (float) image.getWidth(),
                                         (float) bounds.getHeight() / (float) image.getHeight()));
}

juce::Rectangle<int> VeltraneControlPicture::inkBounds (const juce::Image& picture)
{
    const juce::Image::BitmapData pixels (picture, juce::Image::BitmapData::readOnly);
    int left = pixels.width, right = 0, top = pixels.height, bottom = 0;
    for (int y = 0; y < pixels.height; ++y)
    {
        const auto* row = reinterpret_cast<const juce::PixelARGB*> (pixels.getLinePointer (y));
        int first = 0, last = pixels.width - 1;
        while (first <= last && row[first].getAlpha() == 0)
            ++first;
        if (first > last)
            continue;
        while (row[last].getAlpha() == 0)
            --last;
        left = juce::jmin (left, first);
        right = juce::jmax (right, last + 1);
        top = juce::jmin (top, y);
        bottom = y + 1;
    }
    return left < right ? juce::Rectangle<int> (left, top, right - left, bottom - top) : juce::Rectangle<int>();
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
    ink = {};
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
