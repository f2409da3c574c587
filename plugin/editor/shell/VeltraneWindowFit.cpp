#include "VeltraneWindowFit.h"

#include "editor/shell/VeltraneEditorLayout.h"

namespace VeltraneWindowFit
{
int fittingUiScaleIndex (int requested, juce::Rectangle<int> usableArea) noexcept
{
    namespace layout = VeltraneEditorLayout;
    auto index = layout::clampUiScaleIndex (requested);
    if (usableArea.isEmpty())
        return index;

    while (index > 0)
    {
        const auto size = layout::windowSizeForUiScaleIndex (index);
        if (size.x <= usableArea.getWidth() && size.y <= usableArea.getHeight())
            break;
        --index;
    }
    return index;
}

juce::Rectangle<int> usableAreaFor (const juce::Component& c)
{
    const auto& displays = juce::Desktop::getInstance().getDisplays();
    const auto* display = c.isOnDesktop() || c.isShowing() ? displays.getDisplayForRect (c.getScreenBounds())
                                                            : displays.getPrimaryDisplay();
    return display != nullptr ? display->userArea : juce::Rectangle<int>();
}
} // namespace VeltraneWindowFit
