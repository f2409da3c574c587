// Knobs, faders and buttons keep their last painting between changes. After a change the
// window must show them as a window opened fresh on the changed state does: a kept picture
// that misses a change (a value, a toggle, a dimmed chain, a theme) shows the old control.

#include "EditorFixture.h"
#include "PixelCompare.h"

#include "editor/model/VeltraneEditorStateProperties.h"
#include "lookandfeel/VeltraneControlPicture.h"
#include "processor/parameters/VeltraneParameterIds.h"

#include <functional>
#include <vector>

namespace
{
using PixelCompare::channelDifference;

namespace ids = VeltraneParameterIds;

class ControlPictures : public EditorFixture
{
protected:
    // The whole window with its controls, after a display update.
    juce::Image frame()
    {
        now += 20;
        editor->timerCallback();
        juce::Image image (juce::Image::ARGB, editor->getWidth(), editor->getHeight(), true);
        juce::Graphics g (image);
        editor->paintEntireComponent (g, false);
        return image;
    }

    std::vector<juce::Rectangle<int>> keptControls() const
    {
        std::vector<juce::Rectangle<int>> areas;
        for (auto* child : EditorChildren::all (*editor))
            if (child->isVisible() && dynamic_cast<VeltraneControlPicture*> (child->getCachedComponentImage()) != nullptr)
                areas.push_back (editor->getLocalArea (child, child->getLocalBounds()));
        return areas;
    }
};
} // namespace

TEST_F (ControlPictures, FollowEachChangeAsAFreshWindowShowsIt)
{
    struct Change
    {
        const char* name;
        std::function<void()> apply;
    };
    const Change changes[] = {
        { "drive, filters and fader moved", [this]
          {
              set (ids::inputDrive, 60.0f);
              set (ids::inputHP, 200.0f);
              set (ids::outputLP, 4000.0f);
              set (ids::inputGain, -12.0f);
          } },
        { "power off", [this] { set (ids::enabled, 0.0f); } },
        { "sidechain lamp and compressor A bypass on", [this]
          {
              set (ids::inputHPSidechain, 1.0f);
              set (ids::compressorABypassed, 1.0f);
          } },
        { "another theme", [this] { editor->chooseSeriesTheme (2); } },
    };

    for (const auto& change : changes)
    {
        SCOPED_TRACE (change.name);
        open();
        editor->applyUiScaleIndex (0);
        frame();   // every control keeps a picture
        change.apply();
        const auto shown = frame();
        const auto areas = keptControls();
        ASSERT_GT (areas.size(), 20u);
        close();

        open();
        editor->applyUiScaleIndex (0);
        const auto fresh = frame();
        close();

        int differing = 0;
        juce::String first;
        for (const auto& area : areas)
            for (int y = area.getY(); y < area.getBottom(); ++y)
                for (int x = area.getX(); x < area.getRight(); ++x)
                    if (channelDifference (shown.getPixelAt (x, y), fresh.getPixelAt (x, y)) > 0 && differing++ == 0)
                        first = juce::String (x) + "," + juce::String (y);
        EXPECT_EQ (differing, 0) << "first at " << first;
    }
}

// A kept picture is the control's own painting: copied into the window it gives the pixels that
// painting the control straight into the window gives, to within the rounding of one more
// blend of partly transparent pixels (a step or two; a few more at the ends of anti-aliased
// one-pixel lines).
TEST_F (ControlPictures, MatchPaintingTheControlsStraight)
{
    for (int scaleIndex = 0; scaleIndex < 3; ++scaleIndex)
    {
        SCOPED_TRACE ("scale index " + std::to_string (scaleIndex));
        open();
        editor->applyUiScaleIndex (scaleIndex);
        const auto kept = frame();
        const auto areas = keptControls();
        for (auto* child : EditorChildren::all (*editor))
            VeltraneControlPicture::keep (*child, false);
        const auto straight = frame();

        int largest = 0, pixels = 0, beyondRounding = 0;
        for (const auto& area : areas)
            for (int y = area.getY(); y < area.getBottom(); ++y)
                for (int x = area.getX(); x < area.getRight(); ++x)
                {
                    const auto d = channelDifference (kept.getPixelAt (x, y), straight.getPixelAt (x, y));
                    largest = juce::jmax (largest, d);
                    beyondRounding += d > 2 ? 1 : 0;
                    ++pixels;
                }
        // Measured: at 100 % ten pixels at the ends of one-pixel highlight lines differ by up to
        // five steps, every other by at most two.
        EXPECT_LE (largest, 8);
        EXPECT_LE (beyondRounding * 10000, pixels) << beyondRounding << " of " << pixels;
        close();
    }
}
