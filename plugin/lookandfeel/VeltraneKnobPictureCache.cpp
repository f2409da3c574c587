#include "VeltraneKnobPictureCache.h"

#include <algorithm>
#include <deque>

juce::Image VeltraneKnobPictureCache::closestTo (const juce::Image& source, float diameter)
{
    static std::deque<Entry> entries;

    auto found = std::find_if (entries.begin(), entries.end(), [&] (const Entry& e)
    {
        return e.source.getPixelData() == source.getPixelData();
    });
    if (found == entries.end())
    {
        if (entries.size() >= maxEntries)
            entries.pop_front();
        entries.push_back ({ source, { source } });
        found = std::prev (entries.end());
    }

    auto& levels = found->levels;
    for (size_t level = 0;; ++level)
    {
        if (level + 1 >= levels.size())
        {
            const auto& current = levels[level];
            const int w = current.getWidth() / 2, h = current.getHeight() / 2;
            if ((float) juce::jmin (w, h) < diameter || w < 1 || h < 1)
                return levels[level];
            levels.push_back (current.rescaled (w, h, juce::Graphics::highResamplingQuality));
        }
        const auto& next = levels[level + 1];
        if ((float) juce::jmin (next.getWidth(), next.getHeight()) < diameter)
            return levels[level];
    }
}
