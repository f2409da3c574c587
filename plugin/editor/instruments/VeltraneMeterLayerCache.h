#pragma once

#include "lookandfeel/VeltraneBoundedCache.h"

#include <juce_graphics/juce_graphics.h>

// Pictures of the parts of a meter that do not move (body, face, scale, unlit segments),
// painted once per layer, size, sub-pixel offset and scale and then blitted at whole-pixel
// positions, so that a repaint draws the same pixels at a fraction of the cost.
// Message thread only.
class VeltraneMeterLayerCache
{
public:
    // Draws `layer` (a number the caller gives each distinct picture) of the meter in `area`.
    // `margin` is how far the picture reaches outside the area (shadows, glows).
    // paint (juce::Graphics&) draws the picture in the same coordinates as g when it is not
    // held yet.
    template <typename Paint>
    static void draw (juce::Graphics& g, int layer, juce::Rectangle<float> area, float margin, float uiScale,
                      Paint&& paint)
    {
        const auto transform = g.getInternalContext().getPhysicalPixelScaleFactor();
        if (! (transform > 0.0f && area.getWidth() > 0.0f && area.getHeight() > 0.0f))
        {
            paint (g);
            return;
        }

        const auto placement = placementFor (area, margin);
        const Key key { layer, area.withPosition (area.getPosition() - placement.getPosition().toFloat()),
                        placement.getWidth(), placement.getHeight(), uiScale, transform };

        if (const auto image = find (key); image.isValid())
        {
            blit (g, image, placement, transform);
            return;
        }

        juce::Image image (juce::Image::ARGB, juce::jmax (1, (int) std::ceil ((float) placement.getWidth() * transform)),
                           juce::jmax (1, (int) std::ceil ((float) placement.getHeight() * transform)), true);
        {
            juce::Graphics picture (image);
            picture.addTransform (juce::AffineTransform::translation (-placement.getPosition().toFloat())
                                      .scaled (transform));
            paint (picture);
        }
        blit (g, store (key, image), placement, transform);
    }

    static size_t size() noexcept;

private:
    struct Key
    {
        int layer;
        juce::Rectangle<float> area;   // relative to the picture's origin
        int width, height;
        float uiScale, pixelScale;

        bool operator== (const Key&) const noexcept;
    };

    struct Entry
    {
        Key key;
        juce::Image image;
    };

    // Whole-pixel bounds of the area grown by the margin.
    static juce::Rectangle<int> placementFor (juce::Rectangle<float> area, float margin) noexcept;
    static juce::Image find (const Key&);   // null when not held
    static juce::Image store (const Key&, const juce::Image&);
    static void blit (juce::Graphics&, const juce::Image&, juce::Rectangle<int> placement, float pixelScale);

    static constexpr size_t maxEntries = 32;

public:
    // The pictures the open editors share (held by each, freed with the last).
    using Store = VeltraneBoundedCache<Entry, maxEntries>;
};
