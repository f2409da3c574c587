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

std::deque<VeltraneMeterLayerCache::Entry>& VeltraneMeterLayerCache::entries()
{
    static std::deque<Entry> held;
    return held;
}

size_t VeltraneMeterLayerCache::size() noexcept
{
    return entries().size();
}

juce::Rectangle<int> VeltraneMeterLayerCache::placementFor (juce::Rectangle<float> area, float margin) noexcept
{
    return area.expanded (juce::jmax (0.0f, margin)).getSmallestIntegerContainer();
}

const juce::Image* VeltraneMeterLayerCache::find (const Key& key)
{
    for (const auto& e : entries())
        if (e.key == key)
            return &e.image;
    return nullptr;
}

const juce::Image& VeltraneMeterLayerCache::store (const Key& key, const juce::Image& image)
{
    auto& held = entries();
    if (held.size() >= maxEntries)
        held.pop_front();
    held.push_back ({ key, image });
    return held.back().image;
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
