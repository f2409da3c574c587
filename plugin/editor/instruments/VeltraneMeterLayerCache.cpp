#include "editor/instruments/VeltraneMeterLayerCache.h"

#include "VeltraneJuceGraphicsCompat.h"

bool VeltraneMeterLayerCache::Key::operator== (const Key& other) const noexcept
{
    return layer == other.layer && width == other.width && height == other.height
        && juce::exactlyEqual (area.getX(), other.area.getX()) && juce::exactlyEqual (area.getY(), other.area.getY())
        && juce::exactlyEqual (area.getWidth(), other.area.getWidth())
        && juce::exactlyEqual (area.getHeight(), other.area.getHeight())
        && juce::exactlyEqual (uiScale, other.uiScale) && juce::exactlyEqual (pixelScale, other.pixelScale);
}

size_t VeltraneMeterLayerCache::size() noexcept
{
    return Store::Shared()->size();
}

juce::Rectangle<int> VeltraneMeterLayerCache::placementFor (juce::Rectangle<float> area, float margin) noexcept
{
    return area.expanded (juce::jmax (0.0f, margin)).getSmallestIntegerContainer();
}

juce::Image VeltraneMeterLayerCache::find (const Key& key)
{
    Store::Shared held;
    if (const auto* e = held->find ([&key] (const Entry& x) { return x.key == key; }))
        return e->image;
    return {};
}

juce::Image VeltraneMeterLayerCache::store (const Key& key, const juce::Image& image)
{
    Store::Shared()->add ({ key, image });
    return image;
}

void VeltraneMeterLayerCache::blit (juce::Graphics& g, const juce::Image& image, juce::Rectangle<int> placement,
                                    float pixelScale)
{
    juce::Graphics::ScopedSaveState state (g);
    // The framework intersects the picture with the whole clip row by row; a clip cut down to the
    // picture first keeps that cheap when the repaint covers many regions.
    if (! g.reduceClipRegion (placement))
        return;
    g.setOpacity (1.0f);
    if (juce::exactlyEqual (pixelScale, 1.0f))
        g.drawImageAt (image, placement.getX(), placement.getY());
    else
        g.drawImageTransformed (image, juce::AffineTransform::scale (1.0f / pixelScale)
                                           .translated (placement.getPosition().toFloat()));
}
