#pragma once

#include "editor/instruments/VeltraneCompressorPanel.h"

#include <juce_events/juce_events.h>
#include <juce_graphics/juce_graphics.h>

#include <cstddef>
#include <vector>

// Finished pictures of the compressor panels. A panel is drawn whole into a picture that
// covers its full reach, and the picture is copied (through the current clip) until the
// area, UI scale, theme, a shown value or the device's pixel scale changes. Knob drawing
// makes a panel costly; it changes only when the user turns something. Message thread only.
class VeltraneCompressorPanelCache
{
public:
    // Draws what VeltraneCompressorPanel::draw draws for panel `index` (0 or 1).
    void draw (juce::Graphics&, int index, juce::Rectangle<float> area, float uiScale, int themeIndex,
               const VeltraneCompressorPanel::Values&);

    // How many pictures have been drawn since construction.
    int rebuilds() const noexcept { return rebuildCount; }

    // The cache the open editors share: each holds one of these, and the pictures are freed
    // when the last editor closes.
    static juce::SharedResourcePointer<VeltraneCompressorPanelCache> shared();

    // One entry per panel and editor size; a few sizes open at once stay cached.
    static constexpr size_t maxEntries = 6;

private:
    struct Entry
    {
        int index = 0;
        juce::Rectangle<float> area;
        float uiScale = 0.0f;
        float pixelScale = 0.0f;
        int themeIndex = 0;
        VeltraneCompressorPanel::Values values;
        juce::Rectangle<int> bounds;   // in the caller's coordinates
        juce::Image picture;           // bounds at the device's pixel scale
    };

    Entry& entryFor (int index, juce::Rectangle<float> area, float uiScale, float pixelScale);
    static void render (Entry&);

    std::vector<Entry> entries;   // the most recently used last
    int rebuildCount = 0;
};
