#include "EditorFixture.h"
#include "editor/instruments/VeltraneCompressorPanelCache.h"
#include "editor/shell/VeltraneEditorLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace
{
namespace layout = VeltraneEditorLayout;
using Values = VeltraneCompressorPanel::Values;

Values litValues()
{
    Values v;
    v.switches = { 1.0f, 1.0f, 0.0f, 0.5f };
    v.ratio = 2.0f;
    v.threshold = 0.5f;
    v.attack = 1.0f;   // yellow at the end of travel
    v.release = 0.3f;
    v.makeup = 0.6f;
    return v;
}

// An opaque, uneven backdrop, so that the copy is blended over real colours as in the editor.
juce::Image backdrop (int w, int h)
{
    juce::Image image (juce::Image::ARGB, w, h, true);
    juce::Graphics g (image);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xFF3A4A5A), 0.0f, 0.0f,
                                             juce::Colour (0xFFC0B090), (float) w, (float) h, false));
    g.fillAll();
    return image;
}

// Everything at a device scale: the panel drawn through `paint` onto the backdrop.
juce::Image render (juce::Point<int> size, float pixelScale, const std::function<void (juce::Graphics&)>& paint)
{
    auto image = backdrop (juce::roundToInt ((float) size.x * pixelScale), juce::roundToInt ((float) size.y * pixelScale));
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale (pixelScale));
    paint (g);
    return image;
}

// Pixels over `area` where some channel of a and b differs by more than `steps`.
int pixelsApart (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area, int steps)
{
    int apart = 0;
    area = area.getIntersection (a.getBounds());
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            const auto p = a.getPixelAt (x, y), q = b.getPixelAt (x, y);
            apart += std::max ({ std::abs (p.getRed() - q.getRed()), std::abs (p.getGreen() - q.getGreen()),
                                 std::abs (p.getBlue() - q.getBlue()), std::abs (p.getAlpha() - q.getAlpha()) }) > steps;
        }
    return apart;
}

// Pixels of `a` over `area` that differ from `b` at all.
int changedPixels (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area)
{
    int changed = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            changed += a.getPixelAt (x, y) != b.getPixelAt (x, y);
    return changed;
}

// The copy is drawn over transparency and then blended over the backdrop, so partly covered
// pixels (shadow, glow, anti-aliased edges) are rounded twice in 8-bit premultiplied
// arithmetic instead of once: up to two steps. Apart from that, the rasteriser itself puts a
// few pixels of thin strokes and glyph edges differently when the same drawing lands at
// another whole-pixel position (the picture's pixels are not the window's); direct drawing
// moved by whole pixels shows the same handful (up to 34 at 100 %). A lost caption, glow or
// knob, or a picture out of place by a pixel, differs in thousands.
constexpr int blendRounding = 2;

// A two-thousandth of the pixels a panel may touch: 25 at 50 %, 100 at 100 %.
int strayEdgePixels (juce::Rectangle<float> area, float s)
{
    const auto reach = VeltraneCompressorPanel::reachBounds (area, s);
    return reach.getWidth() * reach.getHeight() / 2000;
}

} // namespace

//==============================================================================
TEST (CompressorPanelCache, CopiesMatchDirectDrawingWholeAndThroughClips)
{
    const Values values = litValues();
    for (int theme : { 0, 1 })
        for (int scaleIndex = 0; scaleIndex < layout::numUiScales; ++scaleIndex)
        {
            const auto s = layout::uiScaleFactors[(size_t) scaleIndex];
            const auto size = layout::windowSizeForUiScaleIndex (scaleIndex);
            const auto label = "theme " + std::to_string (theme) + " scale " + std::to_string (s);

            for (int index : { 0, 1 })
            {
                const auto area = layout::scaledFloat (layout::compressorPanels[(size_t) index], s);
                const auto direct = render (size, 1.0f, [&] (juce::Graphics& g)
                                            { VeltraneCompressorPanel::draw (g, area, s, theme, values); });

                // The first draw comes through a small clip over one knob: the picture must still
                // be built whole, or the later full copy misses the rest.
                VeltraneCompressorPanelCache cache;
                const auto c = layout::compressor (index);
                std::vector<juce::Rectangle<int>> clips { layout::scaled (c.attack, s) };
                for (auto rect : { c.threshold, c.ratio, c.makeup, c.release })
                    clips.push_back (layout::scaled (rect, s).expanded (layout::thresholdRepaintMargin));
                const auto panel = area.getSmallestIntegerContainer();
                clips.push_back ({ panel.getX() - 30, panel.getBottom() - 10, 60, 40 });   // across the shadow corner
                clips.push_back ({ panel.getCentreX() - 20, panel.getY() + 5, 40, 40 });

                for (const auto& clip : clips)
                {
                    const auto copy = render (size, 1.0f, [&] (juce::Graphics& g)
                    {
                        g.reduceClipRegion (clip);
                        cache.draw (g, index, area, s, theme, values);
                    });
                    EXPECT_LE (pixelsApart (direct, copy, clip, blendRounding), strayEdgePixels (area, s)) << label << " clip " << clip.toString();

                    const auto untouched = backdrop (copy.getWidth(), copy.getHeight());
                    juce::RectangleList<int> outside (copy.getBounds());
                    outside.subtract (clip);
                    for (const auto& r : outside)
                        EXPECT_EQ (changedPixels (copy, untouched, r), 0) << label << " outside " << clip.toString();
                }

                const auto whole = render (size, 1.0f, [&] (juce::Graphics& g) { cache.draw (g, index, area, s, theme, values); });
                EXPECT_LE (pixelsApart (direct, whole, whole.getBounds(), blendRounding), strayEdgePixels (area, s)) << label << " panel " << index;
                EXPECT_EQ (cache.rebuilds(), 1) << label;
            }
        }
}

TEST (CompressorPanelCache, FollowsTheDevicePixelScale)
{
    const auto values = litValues();
    const auto area = layout::scaledFloat (layout::compressorPanels[0], 0.5f);
    const auto size = layout::windowSizeForUiScaleIndex (0);
    VeltraneCompressorPanelCache cache;

    // Both pictures are kept: returning to the first scale draws nothing new.
    const int expectedBuilds[] { 1, 2, 2 };
    size_t k = 0;
    for (float pixelScale : { 1.0f, 2.0f, 1.0f })
    {
        const auto direct = render (size, pixelScale, [&] (juce::Graphics& g)
                                    { VeltraneCompressorPanel::draw (g, area, 0.5f, 0, values); });
        const auto copy = render (size, pixelScale, [&] (juce::Graphics& g) { cache.draw (g, 0, area, 0.5f, 0, values); });

        // A picture made at one pixel scale and stretched to another would be blurred or blocky.
        EXPECT_LE (pixelsApart (direct, copy, copy.getBounds(), blendRounding), strayEdgePixels (area, 0.5f) * juce::roundToInt (pixelScale * pixelScale)) << "pixel scale " << pixelScale;
        EXPECT_EQ (cache.rebuilds(), expectedBuilds[k++]) << "pixel scale " << pixelScale;
    }
}

TEST (CompressorPanelCache, RebuildsWhenAnythingShownChangesAndOnlyThen)
{
    struct Change
    {
        const char* what;
        std::function<void (Values&, int& theme, juce::Rectangle<float>& area, float& s)> apply;
    };
    const Change changes[] {
        { "nothing", [] (Values&, int&, juce::Rectangle<float>&, float&) {} },
        { "power", [] (Values& v, int&, juce::Rectangle<float>&, float&) { v.switches.enabled = 0.0f; } },
        { "mix", [] (Values& v, int&, juce::Rectangle<float>&, float&) { v.switches.mix = 0.0f; } },
        { "bypass", [] (Values& v, int&, juce::Rectangle<float>&, float&) { v.switches.bypassed = 1.0f; } },
        { "switch threshold", [] (Values& v, int&, juce::Rectangle<float>&, float&) { v.switches.threshold = 0.0f; } },
        { "ratio", [] (Values& v, int&, juce::Rectangle<float>&, float&) { v.ratio = 4.0f; } },
        { "threshold", [] (Values& v, int&, juce::Rectangle<float>&, float&) { v.threshold = 0.9f; } },
        { "attack", [] (Values& v, int&, juce::Rectangle<float>&, float&) { v.attack = 0.1f; } },
        { "release", [] (Values& v, int&, juce::Rectangle<float>&, float&) { v.release = 1.0f; } },
        { "makeup", [] (Values& v, int&, juce::Rectangle<float>&, float&) { v.makeup = 0.1f; } },
        { "auto makeup", [] (Values& v, int&, juce::Rectangle<float>&, float&) { v.autoMakeup = true; } },
        { "theme", [] (Values&, int& theme, juce::Rectangle<float>&, float&) { theme = 1; } },
        { "area", [] (Values&, int&, juce::Rectangle<float>& a, float&) { a = a.translated (13.0f, 7.0f); } },
        { "ui scale", [] (Values&, int&, juce::Rectangle<float>&, float& s) { s = 0.75f; } },
    };

    const auto size = layout::windowSizeForUiScaleIndex (1);
    for (const auto& change : changes)
    {
        Values values = litValues();
        int theme = 0;
        float s = 0.5f;
        auto area = layout::scaledFloat (layout::compressorPanels[1], s);

        VeltraneCompressorPanelCache cache;
        render (size, 1.0f, [&] (juce::Graphics& g) { cache.draw (g, 1, area, s, theme, values); });
        change.apply (values, theme, area, s);

        const auto direct = render (size, 1.0f, [&] (juce::Graphics& g)
                                    { VeltraneCompressorPanel::draw (g, area, s, theme, values); });
        const auto copy = render (size, 1.0f, [&] (juce::Graphics& g) { cache.draw (g, 1, area, s, theme, values); });
        EXPECT_LE (pixelsApart (direct, copy, copy.getBounds(), blendRounding), strayEdgePixels (area, s)) << change.what;
        EXPECT_EQ (cache.rebuilds(), std::string (change.what) == "nothing" ? 1 : 2) << change.what;
    }
}

TEST (CompressorPanelCache, KeepsBothPanelsAtEverySizeAndStaysSmall)
{
    VeltraneCompressorPanelCache cache;
    const auto values = litValues();
    juce::Image canvas (juce::Image::ARGB, 64, 64, true);   // only the bookkeeping matters here
    const auto drawAll = [&]
    {
        juce::Graphics g (canvas);
        for (float s : layout::uiScaleFactors)
            for (int index : { 0, 1 })
                cache.draw (g, index, layout::scaledFloat (layout::compressorPanels[(size_t) index], s), s, 0, values);
    };

    drawAll();
    EXPECT_EQ (cache.rebuilds(), 6);
    drawAll();
    EXPECT_EQ (cache.rebuilds(), 6) << "two editors of different sizes share the cache without redrawing";

    // Further areas push out the ones used longest ago, so the cache does not grow.
    {
        juce::Graphics g (canvas);
        for (int k = 1; k <= (int) VeltraneCompressorPanelCache::maxEntries; ++k)
            cache.draw (g, 0, { 10.0f * (float) k, 0.0f, 152.0f, 262.5f }, 0.5f, 0, values);
    }
    const auto before = cache.rebuilds();
    drawAll();
    EXPECT_EQ (cache.rebuilds(), before + 6);
}

TEST (CompressorPanelCache, EmptyAreaDrawsNothing)
{
    VeltraneCompressorPanelCache cache;
    juce::Image image (juce::Image::ARGB, 200, 200, true);
    {
        juce::Graphics g (image);
        cache.draw (g, 0, { 20.0f, 20.0f, 0.0f, 100.0f }, 1.0f, 0, litValues());
    }
    EXPECT_EQ (changedPixels (image, juce::Image (juce::Image::ARGB, 200, 200, true), image.getBounds()), 0);
    EXPECT_EQ (cache.rebuilds(), 0);
}

//==============================================================================
// The picture must hold all the panel draws, or the copy cuts off its shadow or a caption.
TEST (CompressorPanel, ReachBoundsHoldEverythingItDraws)
{
    Values atEnds = litValues();
    atEnds.ratio = 5.0f;
    atEnds.threshold = 1.0f;
    atEnds.makeup = 1.0f;
    atEnds.release = 1.0f;

    for (int theme : { 0, 1, 5 })
        for (float s : layout::uiScaleFactors)
            for (const auto& values : { litValues(), atEnds })
            {
                const juce::Rectangle<float> area (300.0f, 300.0f, 304.0f * s, 525.0f * s);
                const auto bounds = VeltraneCompressorPanel::reachBounds (area, s);
                EXPECT_TRUE (bounds.contains (area.getSmallestIntegerContainer()));

                juce::Image image (juce::Image::ARGB, 1200, 1400, true);
                {
                    juce::Graphics g (image);
                    VeltraneCompressorPanel::draw (g, area, s, theme, values);
                }
                int outside = 0;
                for (int y = 0; y < image.getHeight(); ++y)
                    for (int x = 0; x < image.getWidth(); ++x)
                        outside += image.getPixelAt (x, y).getAlpha() != 0 && ! bounds.contains (x, y);
                EXPECT_EQ (outside, 0) << "theme " << theme << " scale " << s;
            }
}

//==============================================================================
class CompressorPanelCacheEditorTest : public EditorFixture
{
protected:
    juce::Image paintFrame()
    {
        juce::Image image (juce::Image::ARGB, editor->getWidth(), editor->getHeight(), true);
        juce::Graphics g (image);
        editor->paintEntireComponent (g, false);
        return image;
    }
};

TEST_F (CompressorPanelCacheEditorTest, FramesReuseThePanelsUntilAKnobTurns)
{
    open();
    editor->setVisible (true);
    const auto& shared = VeltraneCompressorPanelCache::shared();
    const auto panel = layout::scaledFloat (layout::compressorPanels[1], uiScale()).getSmallestIntegerContainer()
                           .getIntersection ({ editor->getWidth(), editor->getHeight() });

    const auto first = paintFrame();
    const auto built = shared->rebuilds();
    const auto second = paintFrame();
    EXPECT_EQ (shared->rebuilds(), built);
    EXPECT_EQ (changedPixels (first, second, panel), 0);

    knob (veltraneCompressorParameterIds[1].threshold).setValue (knob (veltraneCompressorParameterIds[1].threshold).getMaximum(), juce::sendNotificationSync);
    editor->timerCallback();   // the display update takes the new value
    const auto turned = paintFrame();
    EXPECT_EQ (shared->rebuilds(), built + 1) << "only the panel whose knob turned is drawn again";
    EXPECT_GT (changedPixels (second, turned, panel), 100) << "the turned knob shows";
}
