#include "editor/shell/VeltraneEditorLayout.h"
#include "editor/shell/VeltraneWindowFit.h"

#include <gtest/gtest.h>

namespace layout = VeltraneEditorLayout;

// A chosen or saved size that does not fit the display's usable area opens at the largest
// size that does: on a 1366 x 768 laptop that is 50 %, on a 1920 x 1080 screen 75 %.
TEST (WindowFit, WindowFitsCommonDisplays)
{
    struct Case { juce::Rectangle<int> usable; int largestFitting; };
    const Case cases[] = {
        { { 0, 0, 1366, 768 }, 0 },  { { 0, 32, 1366, 728 }, 0 },   // with a panel
        { { 0, 0, 1920, 1080 }, 1 }, { { 0, 0, 1920, 1040 }, 1 },
        { { 0, 0, 2560, 1440 }, 2 }, { { 0, 0, 1000, 600 }, 0 },     // nothing fits: the smallest
    };

    for (const auto& c : cases)
    {
        for (int requested = -1; requested <= 3; ++requested)
        {
            const auto index = VeltraneWindowFit::fittingUiScaleIndex (requested, c.usable);
            const auto size = layout::windowSizeForUiScaleIndex (index);
            SCOPED_TRACE (c.usable.toString() + ", requested " + juce::String (requested));

            EXPECT_EQ (index, std::min (layout::clampUiScaleIndex (requested), c.largestFitting));
            if (c.usable.getWidth() >= 1064 && c.usable.getHeight() >= 624)
            {
                EXPECT_LE (size.x, c.usable.getWidth());
                EXPECT_LE (size.y, c.usable.getHeight());
            }
        }
    }
}

TEST (WindowFit, UnknownDisplayKeepsTheChoice)
{
    for (int requested = 0; requested < layout::numUiScales; ++requested)
        EXPECT_EQ (VeltraneWindowFit::fittingUiScaleIndex (requested, {}), requested);
    EXPECT_EQ (VeltraneWindowFit::fittingUiScaleIndex (7, {}), 2);
}
