// The shortcuts painting takes (layers skipped outside the clip, pictures copied tile by
// tile) must leave the picture exactly as a full repaint draws it.

#include "EditorFixture.h"
#include "PixelCompare.h"

#include "editor/instruments/VeltraneCompressorPanel.h"
#include "editor/instruments/VeltraneDialRings.h"
#include "editor/shell/VeltraneEditorLayout.h"
#include "editor/instruments/VeltraneFaderScalePainter.h"
#include "editor/shell/VeltraneHeaderBand.h"
#include "editor/shell/VeltraneLogoPlate.h"
#include "editor/shell/VeltranePanelBackground.h"


namespace
{
namespace layout = VeltraneEditorLayout;

using PixelCompare::channelDifference;
using PixelCompare::filledCanvas;

// The first pixel inside area where the two images differ by more than tolerance in a
// channel, as text; empty when none does.
juce::String firstDifference (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area, int tolerance = 0)
{
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (channelDifference (a.getPixelAt (x, y), b.getPixelAt (x, y)) > tolerance)
                return juce::String (x) + "," + juce::String (y) + ": " + a.getPixelAt (x, y).toDisplayString (true)
                       + " vs " + b.getPixelAt (x, y).toDisplayString (true);
    return {};
}

} // namespace

using EditorClippedPaint = EditorFixture;

// A repaint of a few areas gives those areas the pixels a full repaint gives them (the
// panel only: the children's pictures are the look-and-feel's business). The
// framework's own shadow blur and image resampling shift a channel by one or two steps
// near the edge of a clip, so that much is allowed; a layer skipped or cut short is not.
TEST_F (EditorClippedPaint, AreasMatchTheFullFrame)
{
    processor.published().shortTermLufs.store (-15.5f);
    processor.published().momentaryLufs.store (-14.0f);
    processor.published().maxSamplePeakDb.store (1.5f);
    processor.published().shortTermValid.store (true);

    for (int scaleIndex = 0; scaleIndex < layout::numUiScales; ++scaleIndex)
    {
        SCOPED_TRACE ("scale index " + std::to_string (scaleIndex));
        open();
        editor->applyUiScaleIndex (scaleIndex);
        editor->timerCallback();
        const float s = uiScale();

        auto full = filledCanvas (editor->getWidth(), editor->getHeight());
        {
            juce::Graphics g (full);
            editor->paint (g);
        }

        const auto stage = layout::stage (false);
        const auto autoGain = layout::autoGainButtons;
        juce::Random random (4711 + scaleIndex);
        juce::RectangleList<int> scattered;
        for (int i = 0; i < 150; ++i)
            scattered.add ({ random.nextInt (editor->getWidth()), random.nextInt (editor->getHeight()),
                             1 + random.nextInt (40), 1 + random.nextInt (40) });

        const std::pair<const char*, juce::RectangleList<int>> clips[] = {
            { "loudness strip", juce::RectangleList<int> (layout::scaled (layout::loudnessStrip, s)) },
            { "meter and buttons", [&]
              {
                  juce::RectangleList<int> list (layout::scaled (stage.vuLeft, s).expanded (8));
                  list.add (layout::scaled (stage.digitalMeter, s));
                  list.add (layout::scaled (autoGain[1], s));
                  list.add (layout::scaled (autoGain[2], s));
                  return list;
              }() },
            { "edges of the header band", juce::RectangleList<int> (juce::Rectangle<int> (0, VeltraneHeaderBand::height (s) - 3,
                                                                                           editor->getWidth(), 6)) },
            { "power well and logo", [&]
              {
                  juce::RectangleList<int> list (layout::scaled (layout::powerGlow, s).expanded (20));
                  list.add (layout::scaled (layout::logoPlate, s));
                  return list;
              }() },
            { "bottom plate corner", juce::RectangleList<int> (layout::scaled ({ 740, 1066, 40, 40 }, s)) },
            { "drive knob", juce::RectangleList<int> (knob (VeltraneParameterIds::inputDrive).getBounds()) },
            { "below the filter knobs", juce::RectangleList<int> (knob (VeltraneParameterIds::inputHP).getBounds().translated (0, knob (VeltraneParameterIds::inputHP).getHeight() / 2)) },
            { "scattered", scattered },
        };

        for (const auto& [name, clip] : clips)
        {
            SCOPED_TRACE (name);
            auto partial = filledCanvas (editor->getWidth(), editor->getHeight());
            {
                juce::Graphics g (partial);
                g.reduceClipRegion (clip);
                editor->paint (g);
            }
            for (const auto& r : clip)
                EXPECT_EQ (firstDifference (full, partial, r.getIntersection (full.getBounds()), 2), juce::String());
        }
        close();
    }
}

// The plaque drawn over everything comes from a picture resampled once per size; it must
// look as the artwork drawn straight onto the panel does, to within the one or two steps
// by which the framework's resampling and edge blending vary with the clip.
TEST_F (EditorClippedPaint, TopLogoPlateMatchesTheArtworkDrawnDirectly)
{
    for (int scaleIndex : { 0, 1, 2, 0 })   // the last one again: a kept picture, not the newest
    {
        SCOPED_TRACE ("scale index " + std::to_string (scaleIndex));
        open();
        editor->applyUiScaleIndex (scaleIndex);
        const float s = uiScale();

        auto actual = filledCanvas (editor->getWidth(), editor->getHeight());
        {
            juce::Graphics g (actual);
            editor->paint (g);
        }

        auto expected = filledCanvas (editor->getWidth(), editor->getHeight());
        {
            juce::Graphics g (expected);
            g.drawImageAt (VeltranePanelBackground::render (themeIndex(), editor->getWidth(), editor->getHeight(), s), 0, 0);
            veltrane::drawLogoPlate (g, layout::scaledFloat (layout::logoPlate, s));
        }

        const auto& plaque = veltrane::logoPlaqueArtwork();
        ASSERT_TRUE (plaque.isValid());
        const auto area = layout::scaledFloat (layout::logoPlate, s);
        const auto drawn = area.withHeight ((float) plaque.getHeight() * area.getWidth() / (float) plaque.getWidth())
                               .getSmallestIntegerContainer();
        EXPECT_EQ (firstDifference (expected, actual, drawn, 2), juce::String());
        close();
    }
}

namespace
{
// The smallest rectangle holding every pixel the painter leaves on a clear canvas.
template <typename Painter>
juce::Rectangle<int> inkBounds (juce::Rectangle<int> canvasBounds, Painter&& paint)
{
    juce::Image canvas (juce::Image::ARGB, canvasBounds.getWidth(), canvasBounds.getHeight(), true);
    {
        juce::Graphics g (canvas);
        paint (g);
    }
    juce::Rectangle<int> ink;
    bool any = false;
    for (int y = 0; y < canvas.getHeight(); ++y)
        for (int x = 0; x < canvas.getWidth(); ++x)
            if (canvas.getPixelAt (x, y).getAlpha() != 0)
            {
                ink = any ? ink.getUnion ({ x, y, 1, 1 }) : juce::Rectangle<int> (x, y, 1, 1);
                any = true;
            }
    return ink;
}
} // namespace

// The scales, rings and panels are skipped, or drawn clipped, outside a reach around their
// controls (60, 130 and 40 design units); nothing they draw may lie beyond it.
TEST_F (EditorClippedPaint, StaticInstrumentsStayWithinTheirReach)
{
    for (int scaleIndex = 0; scaleIndex < layout::numUiScales; ++scaleIndex)
    {
        SCOPED_TRACE ("scale index " + std::to_string (scaleIndex));
        open();
        editor->applyUiScaleIndex (scaleIndex);
        const float s = uiScale();
        const auto bounds = editor->getLocalBounds();
        const auto reach = [s] (juce::Rectangle<int> r, float margin) { return r.expanded (juce::roundToInt (margin * s)); };

        for (const auto& scale : { editor->inputSection().faderScaleArea(), editor->outputSection().faderScaleArea() })
        {
            const auto ink = inkBounds (bounds, [&] (juce::Graphics& g) { VeltraneFaderScalePainter::drawFaderScale (g, scale.toFloat(), s); });
            EXPECT_TRUE (reach (scale, 60.0f).contains (ink)) << ink.toString();
        }

        const auto filter = knob (VeltraneParameterIds::inputHP).getBounds();
        for (bool highPass : { true, false })
        {
            const auto ink = inkBounds (bounds, [&] (juce::Graphics& g)
            {
                VeltraneDialRings::drawFilterRing (g, filter, s, highPass);
                VeltraneDialRings::drawFilterCaption (g, filter, s, highPass);
            });
            EXPECT_TRUE (reach (filter, 130.0f).contains (ink)) << ink.toString();
        }

        const auto drive = knob (VeltraneParameterIds::inputDrive).getBounds();
        const auto mix = knob (VeltraneParameterIds::mix).getBounds();
        EXPECT_TRUE (reach (drive, 130.0f).contains (inkBounds (bounds, [&] (juce::Graphics& g) { VeltraneDialRings::drawDriveRing (g, drive, s); })));
        EXPECT_TRUE (reach (mix, 130.0f).contains (inkBounds (bounds, [&] (juce::Graphics& g) { VeltraneDialRings::drawMixRing (g, mix, s); })));

        VeltraneCompressorPanel::Values lit;
        lit.switches.enabled = 1.0f;
        lit.switches.mix = 100.0f;
        lit.switches.threshold = 0.8f;
        lit.threshold = lit.attack = lit.release = lit.makeup = 1.0f;
        lit.ratio = 5.0f;
        for (const auto& panelRect : layout::compressorPanels)
        {
            const auto panel = layout::scaledFloat (panelRect, s);
            const auto ink = inkBounds (bounds, [&] (juce::Graphics& g) { VeltraneCompressorPanel::draw (g, panel, s, 0, lit); });
            EXPECT_TRUE (reach (panel.getSmallestIntegerContainer(), 40.0f).contains (ink)) << ink.toString();
        }
        close();
    }
}
