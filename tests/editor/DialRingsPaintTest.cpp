#include "editor/instruments/VeltraneDialRings.h"

#include "editor/shell/VeltraneEditorLayout.h"
#include "VeltraneJuceGraphicsCompat.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
constexpr float diagonal = 0.70710677f;

// A filter knob's bounds at full size (148 x 130 design units), placed in a small image.
const juce::Rectangle<int> filterKnob { 80, 20, 148, 130 };
// The drive and mix knobs are 178 x 160.
const juce::Rectangle<int> bigKnob { 110, 30, 178, 160 };

juce::Image paint (const std::function<void (juce::Graphics&)>& painter, int width = 320, int height = 300)
{
    juce::Image image (juce::Image::ARGB, width, height, true);
    juce::Graphics g (image);
    painter (g);
    return image;
}

// Smallest rectangle holding every pixel of the region with more than a faint alpha.
juce::Rectangle<int> inkBounds (const juce::Image& image, juce::Rectangle<int> region)
{
    juce::Rectangle<int> ink;
    bool any = false;
    region = region.getIntersection (image.getBounds());
    for (int y = region.getY(); y < region.getBottom(); ++y)
        for (int x = region.getX(); x < region.getRight(); ++x)
            if (image.getPixelAt (x, y).getAlpha() > 40)
            {
                const juce::Rectangle<int> pixel (x, y, 1, 1);
                ink = any ? ink.getUnion (pixel) : pixel;
                any = true;
            }
    return ink;
}

int strongestAlpha (const juce::Image& image, juce::Rectangle<int> region)
{
    int best = 0;
    region = region.getIntersection (image.getBounds());
    for (int y = region.getY(); y < region.getBottom(); ++y)
        for (int x = region.getX(); x < region.getRight(); ++x)
            best = std::max (best, (int) image.getPixelAt (x, y).getAlpha());
    return best;
}

int alphaAt (const juce::Image& image, juce::Point<float> p)
{
    return image.getPixelAt ((int) std::floor (p.x), (int) std::floor (p.y)).getAlpha();
}

juce::Font boldFont (float height)
{
    return juce::FontOptions (height).withStyle ("Bold");
}

// Ink of a label whose box lies beside point p: to the left (right-aligned) or to the right.
juce::Rectangle<int> labelInkBeside (const juce::Image& image, juce::Point<float> p, bool leftOfPoint, float s)
{
    const auto x = leftOfPoint ? p.x - 60.0f * s : p.x + 3.0f * s;
    return inkBounds (image, juce::Rectangle<float> (x, p.y - 10.0f * s, 57.0f * s, 20.0f * s).toNearestInt());
}
} // namespace

TEST (DialRings, RingRunsClockwiseFromLowerLeftToLowerRight)
{
    const auto c = VeltraneDialRings::ringCentre (filterKnob);
    EXPECT_FLOAT_EQ (c.x, 80.0f + 74.0f);
    EXPECT_FLOAT_EQ (c.y, 20.0f + 0.46f * 130.0f);
    EXPECT_FLOAT_EQ (VeltraneDialRings::ringCentre ({ 0, 0, 111, 98 }).x, 55.5f) << "odd widths keep the half pixel";

    struct Case { int j; float dx, dy; };
    const Case cases[] { { 0, -diagonal, diagonal }, { 5, 0.0f, -1.0f }, { 10, diagonal, diagonal } };

    for (const auto& k : cases)
    {
        const auto p = VeltraneDialRings::ringPoint ({ 100.0f, 50.0f }, 40.0f, k.j);
        EXPECT_NEAR (p.x, 100.0f + 40.0f * k.dx, 1.0e-3f) << "position " << k.j;
        EXPECT_NEAR (p.y, 50.0f + 40.0f * k.dy, 1.0e-3f) << "position " << k.j;
    }

    // Eleven evenly spaced positions: neighbours 27 degrees apart, left half first.
    const auto chord = 2.0f * 40.0f * std::sin (juce::degreesToRadians (13.5f));
    for (int j = 0; j < 10; ++j)
    {
        const auto p = VeltraneDialRings::ringPoint ({ 100.0f, 50.0f }, 40.0f, j);
        const auto next = VeltraneDialRings::ringPoint ({ 100.0f, 50.0f }, 40.0f, j + 1);
        EXPECT_NEAR (p.getDistanceFrom (next), chord, 1.0e-3f) << j;
        EXPECT_EQ (p.x < 100.0f, j < 5) << j;
    }
}

TEST (DialRings, FilterRingDotsAlternateBetweenDimAndBright)
{
    for (const auto s : { 1.0f, 0.75f })
    {
        const auto knob = (filterKnob.toFloat() * s).toNearestInt();
        const auto image = paint ([&] (juce::Graphics& g) { VeltraneDialRings::drawFilterRing (g, knob, s, true); });
        const auto c = VeltraneDialRings::ringCentre (knob);

        for (int j = 1; j <= 9; ++j)
            EXPECT_EQ (alphaAt (image, VeltraneDialRings::ringPoint (c, 57.0f * s, j)), j % 2 == 1 ? 0xB2 : 0xF0)
                << "dot " << j << " at scale " << s;

        // Between two dots the ring is empty.
        const auto between = c + (VeltraneDialRings::ringPoint (c, 57.0f * s, 5) - c).rotatedAboutOrigin (0.14f);
        EXPECT_EQ (alphaAt (image, between), 0);
        EXPECT_EQ (alphaAt (image, c), 0) << "the knob's own face is left alone";
    }
}

TEST (DialRings, FilterRingEndLabelsFollowTheFilterDirection)
{
    struct Case { bool isHighPass; const char* lowerLeft; const char* lowerRight; };
    const Case cases[] { { true, "OFF", "1k" }, { false, "1k", "OFF" } };

    for (const auto s : { 1.0f, 0.5f })
    {
        const auto knob = (filterKnob.toFloat() * s).toNearestInt();
        const auto c = VeltraneDialRings::ringCentre (knob);
        const auto first = VeltraneDialRings::ringPoint (c, 57.0f * s, 0);
        const auto last = VeltraneDialRings::ringPoint (c, 57.0f * s, 10);
        const auto font = boldFont (15.5f * s);

        for (const auto& k : cases)
        {
            SCOPED_TRACE (juce::String (k.isHighPass ? "high-pass" : "low-pass") + " at scale " + juce::String (s));
            const auto image = paint ([&] (juce::Graphics& g) { VeltraneDialRings::drawFilterRing (g, knob, s, k.isHighPass); });

            const auto left = labelInkBeside (image, first, true, s);
            const auto right = labelInkBeside (image, last, false, s);
            EXPECT_NEAR ((float) left.getWidth(), veltrane::stringWidth (font, k.lowerLeft), 3.0f);
            EXPECT_NEAR ((float) right.getWidth(), veltrane::stringWidth (font, k.lowerRight), 3.0f);
            EXPECT_NEAR ((float) left.getRight(), first.x - 4.0f * s, 2.0f) << "right-aligned 4 units before the ring's start";
            EXPECT_NEAR ((float) right.getX(), last.x + 5.0f * s, 2.0f) << "left-aligned 5 units after the ring's end";
            EXPECT_NEAR (left.toFloat().getCentreY(), first.y, 2.0f);
            EXPECT_EQ (strongestAlpha (image, left), 0xFF);
        }
    }
}

TEST (DialRings, FilterCaptionGroupIsCentredWithTheIconOnThePassBandSide)
{
    for (const auto isHighPass : { true, false })
    {
        const auto s = 1.0f;
        SCOPED_TRACE (isHighPass ? "high-pass" : "low-pass");
        const auto image = paint ([&] (juce::Graphics& g) { VeltraneDialRings::drawFilterCaption (g, filterKnob, s, isHighPass); });
        const auto c = VeltraneDialRings::ringCentre (filterKnob);
        const auto font = boldFont (18.0f);
        const auto textWidth = veltrane::stringWidth (font, isHighPass ? "HIGH PASS" : "LOW PASS");
        const auto gap = veltrane::stringWidth (font, "  ");

        const auto all = inkBounds (image, image.getBounds());
        EXPECT_NEAR (all.toFloat().getCentreX(), c.x, 2.0f) << "the group is centred on the ring";
        EXPECT_NEAR ((float) all.getWidth(), textWidth + 25.0f + gap, 3.0f);
        EXPECT_GT ((float) all.getY(), c.y + 66.0f) << "below the knob";
        EXPECT_LT ((float) all.getBottom(), c.y + 95.0f);

        // The icon is the ink at the group's start (high-pass) or end (low-pass).
        const auto iconX = isHighPass ? all.getX() : all.getRight() - 25;
        const auto mid = c.y + 80.5f;
        const auto iconLeftEnd = inkBounds (image, { iconX, (int) mid - 10, 4, 20 });
        const auto iconRightEnd = inkBounds (image, { iconX + 21, (int) mid - 10, 4, 20 });
        const auto expectedLeftY = isHighPass ? mid + 5.0f : mid - 4.0f;
        const auto expectedRightY = isHighPass ? mid - 4.0f : mid + 5.0f;
        EXPECT_NEAR (iconLeftEnd.toFloat().getCentreY(), expectedLeftY, 1.5f);
        EXPECT_NEAR (iconRightEnd.toFloat().getCentreY(), expectedRightY, 1.5f);

        // Clear space of about the gap between icon and text.
        const auto gapStart = isHighPass ? all.getX() + 26 : all.getRight() - 25 - (int) gap + 1;
        EXPECT_TRUE (inkBounds (image, { gapStart, all.getY(), (int) gap - 2, all.getHeight() }).isEmpty());
    }
}

TEST (DialRings, CaptionLayoutStaysCentredForEveryText)
{
    for (const auto s : { 0.5f, 0.75f, 1.0f })
        for (const auto isHighPass : { true, false })
        {
            const auto knob = (filterKnob.toFloat() * s).toNearestInt();
            const auto l = VeltraneDialRings::filterCaptionLayout (knob, s, isHighPass);
            const auto groupLeft = std::min (l.iconX, l.textX);
            EXPECT_NEAR (groupLeft + l.groupWidth / 2.0f, VeltraneDialRings::ringCentre (knob).x, 1.0e-3f);
            EXPECT_EQ (l.iconX < l.textX, isHighPass);
        }
}

TEST (DialRings, SidechainCaptionsStackSOverCInTheirBoxes)
{
    const auto s = 1.0f;
    const auto image = paint ([&] (juce::Graphics& g) { VeltraneDialRings::drawSidechainCaptions (g, s); }, 720, 760);

    for (const VeltraneEditorLayout::DesignRect design : { VeltraneEditorLayout::DesignRect { 678, 526, 25, 28 },
                                                           VeltraneEditorLayout::DesignRect { 678, 718, 25, 28 } })
    {
        const auto box = VeltraneEditorLayout::scaled (design, s);
        const auto ink = inkBounds (image, box.expanded (10));
        EXPECT_TRUE (box.contains (ink)) << ink.toString();
        EXPECT_NEAR (ink.toFloat().getCentreX(), box.toFloat().getCentreX(), 1.5f);

        // Two letters, one above the other, with a clear row between them.
        const auto upper = inkBounds (image, box.withHeight (box.getHeight() / 2));
        const auto lower = inkBounds (image, box.withTrimmedTop (box.getHeight() / 2));
        EXPECT_FALSE (upper.isEmpty());
        EXPECT_FALSE (lower.isEmpty());
        EXPECT_LT (upper.getBottom(), lower.getY());
        EXPECT_EQ (strongestAlpha (image, box), 0xEB);
    }

    EXPECT_EQ (inkBounds (image, image.getBounds()).getHeight() > 200, true) << "both captions are drawn";
}

TEST (DialRings, DriveRingEndsDifferInOpacity)
{
    const auto s = 1.0f;
    const auto image = paint ([&] (juce::Graphics& g) { VeltraneDialRings::drawDriveRing (g, bigKnob, s); });
    const auto c = VeltraneDialRings::ringCentre (bigKnob);
    const auto font = boldFont (15.5f);

    for (int j = 1; j <= 9; ++j)
        EXPECT_EQ (alphaAt (image, VeltraneDialRings::ringPoint (c, 76.0f, j)), 0xB8) << "dot " << j;

    struct Case { int j; const char* text; int alpha; };
    for (const auto& k : { Case { 0, "0", 0xEB }, Case { 10, "100", 0xB8 } })
    {
        const auto p = VeltraneDialRings::ringPoint (c, 76.0f, k.j);
        const auto box = juce::Rectangle<float> (p.x - 22.0f, p.y - 9.0f, 44.0f, 18.0f).toNearestInt();
        const auto ink = inkBounds (image, box.expanded (4));
        EXPECT_NEAR (ink.toFloat().getCentreX(), p.x, 1.5f) << k.text << " is centred on its ring end";
        EXPECT_NEAR ((float) ink.getWidth(), veltrane::stringWidth (font, k.text), 3.0f) << k.text;
        EXPECT_EQ (strongestAlpha (image, box), k.alpha) << k.text;
    }
}

TEST (DialRings, MixRingReadsDryToWet)
{
    for (const auto s : { 1.0f, 0.5f })
    {
        const auto knob = (bigKnob.toFloat() * s).toNearestInt();
        const auto image = paint ([&] (juce::Graphics& g) { VeltraneDialRings::drawMixRing (g, knob, s); });
        const auto c = VeltraneDialRings::ringCentre (knob);
        const auto r = 76.0f * s;
        const auto font = boldFont (15.5f * s);
        SCOPED_TRACE ("scale " + juce::String (s));

        // Full-size dots cover the pixel at their centre; half-size ones only part of it.
        for (int j = 1; j <= 9; ++j)
        {
            const auto alpha = alphaAt (image, VeltraneDialRings::ringPoint (c, r, j));
            if (juce::exactlyEqual (s, 1.0f))
                EXPECT_EQ (alpha, j % 2 == 1 ? 0xB2 : 0xF0) << "dot " << j;
            else
                EXPECT_GT (alpha, 0x60) << "dot " << j;
        }

        const auto labelY = c.y + diagonal * r;
        const auto dry = inkBounds (image, juce::Rectangle<float> (c.x - diagonal * r - 72.0f * s, labelY - 10.0f * s,
                                                                   70.0f * s, 20.0f * s).toNearestInt());
        const auto wet = inkBounds (image, juce::Rectangle<float> (c.x + diagonal * r + 2.0f * s, labelY - 10.0f * s,
                                                                   70.0f * s, 20.0f * s).toNearestInt());
        EXPECT_NEAR ((float) dry.getRight(), c.x - diagonal * r - 5.0f * s, 2.0f);
        EXPECT_NEAR ((float) wet.getX(), c.x + diagonal * r + 5.0f * s, 2.0f);
        EXPECT_NEAR ((float) dry.getWidth(), veltrane::stringWidth (font, "DRY"), 3.0f);
        EXPECT_NEAR ((float) wet.getWidth(), veltrane::stringWidth (font, "WET"), 3.0f);
        EXPECT_NEAR (wet.toFloat().getCentreY(), labelY, 2.0f);
    }
}
