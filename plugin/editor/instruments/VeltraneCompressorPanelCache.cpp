#include "editor/instruments/VeltraneCompressorPanelCache.h"

#include "VeltraneJuceGraphicsCompat.h"

#include <algorithm>
#include <cmath>

juce::SharedResourcePointer<VeltraneCompressorPanelCache> VeltraneCompressorPanelCache::shared()
{
    return {};
}

void VeltraneCompressorPanelCache::draw (juce::Graphics& g, int index, juce::Rectangle<float> area, float s,
                                         int themeIndex, const VeltraneCompressorPanel::Values& values)
{
    if (area.isEmpty())
        return;

    const auto pixelScale = g.getInternalContext().getPhysicalPixelScaleFactor();
    auto& entry = entryFor (index, area, s, pixelScale);
    if (entry.picture.isNull() || entry.themeIndex != themeIndex || entry.values != values)
    {
        entry.themeIndex = themeIndex;
        entry.values = values;
        render (entry);
        ++rebuildCount;
    }

    juce::Graphics::ScopedSaveState state (g);
    g.setOpacity (1.0f);
    g.drawImageTransformed (entry.picture, juce::AffineTransform::scale (1.0f / pixelScale)
                                               .translated (entry.bounds.getPosition().toFloat()));
}

VeltraneCompressorPanelCache::Entry& VeltraneCompressorPanelCache::entryFor (int index, juce::Rectangle<float> area,
                                                                             float s, float pixelScale)
{
    using juce::exactlyEqual;
    auto found = std::find_if (entries.begin(), entries.end(), [&] (const Entry& e)
    {
        return e.index == index && e.area == area && exactlyEqual (e.uiScale, s) && exactlyEqual (e.pixelScale, pixelScale);
    });

    if (found == entries.end())
    {
        if (entries.size() >= maxEntries)
            entries.erase (entries.begin());
        Entry fresh;
        fresh.index = index;
        fresh.area = area;
        fresh.uiScale = s;
        fresh.pixelScale = pixelScale;
        fresh.bounds = VeltraneCompressorPanel::reachBounds (area, s);
        entries.push_back (std::move (fresh));
        return entries.back();
    }

    std::rotate (found, found + 1, entries.end());
    return entries.back();
}

void VeltraneCompressorPanelCache::render (Entry& e)
{
    const auto p = e.pixelScale;
    const int w = juce::jmax (1, (int) std::ceil ((float) e.bounds.getWidth() * p));
    const int h = juce::jmax (1, (int) std::ceil ((float) e.bounds.getHeight() * p));
    if (e.picture.isNull() || e.picture.getWidth() != w || e.picture.getHeight() != h)
        e.picture = juce::Image (juce::Image::ARGB, w, h, true, juce::SoftwareImageType());
    else
        e.picture.clear (e.picture.getBounds());

    // Unclipped, and placed so that the picture's pixels fall where direct drawing puts them.
    juce::Graphics g (e.picture);
    g.addTransform (juce::AffineTransform::translation (-e.bounds.getPosition().toFloat()).scaled (p));
    VeltraneCompressorPanel::draw (g, e.area, e.uiScale, e.themeIndex, e.values);
}
