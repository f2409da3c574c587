#include "editor/instruments/VeltraneFaderScalePainter.h"

#include "VeltraneJuceGraphicsCompat.h"

#include <gtest/gtest.h>

namespace
{
// The input fader's scale at full size, moved near the image's corner.
const juce::Rectangle<float> scaleArea { 10.0f, 6.0f, 71.0f, 518.0f };

juce::Image paintScale (juce::Rectangle<float> area, float s, int width = 100, int height = 540)
{
    juce::Image image (juce::Image::ARGB, width, height, true);
    juce::Graphics g (image);
    VeltraneFaderScalePainter::drawFaderScale (g, area, s);
    return image;
}

int alphaAt (const juce::Image& image, float x, int y)
{
    return image.getPixelAt ((int) x, y).getAlpha();
}

int tickRow (float db, float s = 1.0f)
{
    return (int) std::round (VeltraneFaderScalePainter::markY (scaleArea, s, db));
}

// Leftmost and rightmost columns with any ink within rows y0..y1, from column x0 on.
juce::Range<int> inkColumns (const juce::Image& image, int x0, int y0, int y1)
{
    int left = -1, right = -1;
    for (int x = x0; x < image.getWidth(); ++x)
        for (int y = std::max (y0, 0); y <= std::min (y1, image.getHeight() - 1); ++y)
            if (image.getPixelAt (x, y).getAlpha() > 40)
            {
                if (left < 0)
                    left = x;
                right = x;
            }
    return { left, right + 1 };
}

int brightestAlpha (const juce::Image& image, int x0, int x1, int y0, int y1)
{
    int best = 0;
    for (int x = x0; x < x1; ++x)
        for (int y = y0; y <= y1; ++y)
            best = std::max (best, (int) image.getPixelAt (x, y).getAlpha());
    return best;
}
} // namespace

TEST (FaderScalePaint, MarksSitWhereTheFaderTravelPutsThatLevel)
{
    // Normalised fader values of the fader law at these levels; the scale's travel runs
    // from 24 units below the area's top to 24 above its bottom.
    struct Case { float db; float normalised; };
    const Case cases[] { { 12.0f, 1.0f }, { 6.0f, 0.88f }, { 0.0f, 0.745f }, { -10.0f, 0.535f }, { -50.0f, 0.078f },
                         { -73.0f, 0.039f }, { -96.0f, 0.0f }, { 30.0f, 1.0f }, { -140.0f, 0.0f } };

    const float top = scaleArea.getY() + 24.0f, span = scaleArea.getHeight() - 48.0f;
    for (const auto& c : cases)
        EXPECT_NEAR (VeltraneFaderScalePainter::markY (scaleArea, 1.0f, c.db), top + (1.0f - c.normalised) * span, 0.01f)
            << c.db << " dB";
}

TEST (FaderScalePaint, TicksAreOnePixelHighWithTheirLengthAndOpacity)
{
    struct Case { float db; float length; int alpha; };
    const Case cases[] { { 12.0f, 12, 0x8F }, { 6.0f, 12, 0x8F }, { 0.0f, 20, 0xD9 }, { -5.0f, 12, 0x8F },
                         { -20.0f, 12, 0x8F }, { -50.0f, 12, 0x8F }, { -96.0f, 12, 0x8F },
                         { 9.0f, 7, 0x80 }, { -2.5f, 7, 0x80 }, { -15.0f, 7, 0x80 }, { -45.0f, 7, 0x80 } };

    for (const auto s : { 1.0f, 0.5f })
    {
        const auto area = scaleArea.withSize (scaleArea.getWidth() * s, scaleArea.getHeight() * s);
        const auto image = paintScale (area, s);

        for (const auto& c : cases)
        {
            const auto row = (int) std::round (VeltraneFaderScalePainter::markY (area, s, c.db));
            const auto x = area.getX();
            SCOPED_TRACE (juce::String (c.db) + " dB at scale " + juce::String (s));

            EXPECT_EQ (alphaAt (image, x + 1, row), c.alpha);
            EXPECT_EQ (alphaAt (image, x + c.length * s - 1.0f, row), c.alpha) << "last pixel of the tick";
            EXPECT_EQ (alphaAt (image, x + c.length * s + 1.0f, row), 0) << "the tick ends at its length";
            EXPECT_EQ (alphaAt (image, x + 1, row - 1), 0) << "one pixel high";
            EXPECT_EQ (alphaAt (image, x + 1, row + 1), 0) << "one pixel high";
        }
    }
}

TEST (FaderScalePaint, LabelsCarryASignAboveZeroAndAreAsWideAsTheirText)
{
    struct Case { float db; const char* text; };
    const Case cases[] { { 12.0f, "+12" }, { 6.0f, "+6" }, { 0.0f, "0" }, { -5.0f, "-5" },
                         { -10.0f, "-10" }, { -30.0f, "-30" }, { -50.0f, "-50" } };

    const auto image = paintScale (scaleArea, 1.0f);
    const auto font = juce::Font (juce::FontOptions (17.0f));

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        EXPECT_EQ (VeltraneFaderScalePainter::markLabel (c.db), c.text);

        const auto row = tickRow (c.db);
        const auto ink = inkColumns (image, (int) scaleArea.getX() + 22, row - 7, row + 7);
        EXPECT_NEAR (ink.getStart(), scaleArea.getX() + 25.0f, 2.5f) << "left-aligned after the tick";
        EXPECT_NEAR ((float) ink.getLength(), veltrane::stringWidth (font, c.text), 3.0f);
    }
}

TEST (FaderScalePaint, ZeroLabelIsBrighterThanTheOthers)
{
    const auto image = paintScale (scaleArea, 1.0f);
    const auto labelAlpha = [&] (float db)
    {
        const auto row = tickRow (db);
        return brightestAlpha (image, (int) scaleArea.getX() + 24, (int) scaleArea.getRight(), row - 7, row + 7);
    };

    EXPECT_NEAR (labelAlpha (0.0f), 0xD9, 2);
    for (const auto db : { 12.0f, -5.0f, -40.0f })
        EXPECT_NEAR (labelAlpha (db), 0x8F, 2) << db;
}

TEST (FaderScalePaint, BottomMarkIsAnInfinitySignNotANumber)
{
    const auto image = paintScale (scaleArea, 1.0f);
    const auto row = tickRow (-96.0f);
    const auto cx = scaleArea.getX() + 35.0f;

    // Two loops crossing at cx, about 8 pixels to each side, open in the middle of each loop.
    const auto ink = inkColumns (image, (int) scaleArea.getX() + 22, row - 9, row + 9);
    EXPECT_NEAR (ink.getStart(), cx - 8.9f, 1.5f);
    EXPECT_NEAR (ink.getEnd(), cx + 8.9f, 1.5f) << "no digits to the right of the sign";
    EXPECT_GT (alphaAt (image, cx, row), 100) << "the loops cross at the centre";
    EXPECT_EQ (alphaAt (image, cx - 4.0f, row), 0) << "inside the left loop";
    EXPECT_EQ (alphaAt (image, cx + 4.0f, row), 0) << "inside the right loop";
    EXPECT_GT (alphaAt (image, cx - 5.0f, row - 4), 60) << "top of the left loop";
    EXPECT_GT (alphaAt (image, cx + 5.0f, row + 4), 60) << "bottom of the right loop";
    EXPECT_LE (brightestAlpha (image, (int) cx - 10, (int) cx + 10, row - 8, row + 8), 0xB8 + 1);
}

TEST (FaderScalePaint, EmptyAreaDrawsNothing)
{
    const juce::Rectangle<float> areas[] { { 10, 6, 0, 518 }, { 10, 6, 71, 0 }, { 10, 6, -5, 518 }, { 10, 6, 71, -1 } };

    for (const auto& area : areas)
    {
        const auto image = paintScale (area, 1.0f);
        EXPECT_EQ (inkColumns (image, 0, 0, image.getHeight() - 1).getStart(), -1) << area.toString();
    }
}
