#pragma once

#include "lookandfeel/VeltraneBoundedCache.h"

#include <juce_graphics/juce_graphics.h>

#include <vector>

// Halved copies of the large knob pictures. Drawing a 1254-pixel picture at 60 pixels
// through one bilinear transform aliases its fine ribs; drawing from the copy just above
// the target size does not. Message thread only.
class VeltraneKnobPictureCache
{
public:
    // The smallest halved copy of `source` that is still at least `diameter` wide and high
    // (the source itself when it is already small). Copies are made once and kept.
    static juce::Image closestTo (const juce::Image& source, float diameter);

private:
    struct Entry
    {
        juce::Image source;               // holds the pixels, so the key cannot be reused
        std::vector<juce::Image> levels;  // levels[0] is the source
    };

    static constexpr size_t maxEntries = 8;

public:
    // The copies the open editors share (held by each, freed with the last).
    using Store = VeltraneBoundedCache<Entry, maxEntries>;
};
