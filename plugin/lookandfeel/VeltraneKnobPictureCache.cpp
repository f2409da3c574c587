#include "VeltraneKnobPictureCache.h"


juce::Image VeltraneKnobPictureCache::closestTo (const juce::Image& source, float diameter)
{
    Store::Shared entries;
    auto* found = entries->find ([&] (const Entry& e) { return e.source.getPixelData() == source.getPixelData(); });
    if (found == nullptr)
        found = &entries->add ({ source, { source } });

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
