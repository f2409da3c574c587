#include "editor/shell/VeltraneBackgroundCache.h"

#include "editor/shell/VeltranePanelBackground.h"

const juce::Image& VeltraneBackgroundCache::get (int themeIndex, int width, int height, float uiScale)
{
    if (! image.isValid() || theme != themeIndex || image.getWidth() != width || image.getHeight() != height)
    {
        image = VeltranePanelBackground::render (themeIndex, width, height, uiScale);
        theme = themeIndex;
        ++renders;
    }
    return image;
}

void VeltraneBackgroundCache::drop() noexcept
{
    image = {};
    theme = -1;
}
