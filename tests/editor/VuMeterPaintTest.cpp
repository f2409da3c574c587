#include "editor/instruments/VeltraneVuMeter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
using Reading = VeltraneVuMeter::Reading;

// One meter at full size, with room around it for the drop shadow.
const juce::Rectangle<float> meterArea { 60.0f, 50.0f, 292.0f, 152.0f };

juce::Image render (const Reading& r, juce::Rectangle<float> area = meterArea, float uiScale = 1.0f)
{
    juce::Image image (juce::Image::ARGB, 420, 260, true);
    juce::Graphics g (image);
    VeltraneVuMeter::drawVU (g, area, uiScale, r);
    return image;
}

// The scale is an elliptical arc below the face's middle: fraction 0 at the left end (210 degrees),
// 1 at the right end (330 degrees), relative radius 1 on the major ticks' outer ends.
struct DialGeometry
{
    explicit DialGeometry (juce::Rectangle<float> area, float uiScale = 1.0f) : face (area.reduced (4.0f * uiScale)) {}

    juce::Point<float> at (float fraction, float kx, float ky) const
    {
        const auto theta = juce::degreesToRadians (210.0f + 120.0f * fraction);
        return { face.getCentreX() + std::cos (theta) * kx * 0.4f * face.getWidth(),
                 face.getY() + 0.89f * face.getHeight() + std::sin (theta) * ky * 0.67f * face.getHeight() };
    }

    juce::Point<float> at (float fraction, float k) const { return at (fraction, k, k); }

    juce::Rectangle<float> face;
};

juce::Colour pixel (const juce::Image& image, juce::Point<float> p)
{
    // Pixel (x, y) covers [x, x + 1) x [y, y + 1).
    return image.getPixelAt ((int) std::floor (p.x), (int) std::floor (p.y));
}

bool isNeedleBlack (juce::Colour c)
{
    return c.getAlpha() > 200 && c.getPerceivedBrightness() < 0.25f;
}

bool isPeakRed (juce::Colour c)
{
    return c.getRed() > 150 && c.getRed() - c.getGreen() > 80 && c.getRed() - c.getBlue() > 80;
}

// Sweeps rays from the pivot across the face, between the caption and the ticks, and returns
// the fraction whose ray covers most pixels of the wanted kind (the middle of a tie).
template <typename Predicate>
float findNeedle (const juce::Image& image, Predicate isNeedlePixel, juce::Rectangle<float> area = meterArea)
{
    const DialGeometry dial (area);
    int best = 0;
    std::vector<float> bestFractions;
    for (float f = -0.05f; f <= 1.05f; f += 0.002f)
    {
        int count = 0;
        for (float k = 0.55f; k <= 0.8f; k += 0.01f)
            count += isNeedlePixel (pixel (image, dial.at (f, k))) ? 1 : 0;

        if (count > best)
            bestFractions.clear();
        if (count >= best && count > 0)
        {
            best = count;
            bestFractions.push_back (f);
        }
    }
    if (bestFractions.empty())
        return -1.0f;
    return 0.5f * (bestFractions.front() + bestFractions.back());
}

float findBlackNeedle (const juce::Image& image)
{
    return findNeedle (image, isNeedleBlack);
}

Reading level (float vuLevelDb, float referenceChoice, float peakHoldDb = -60.0f)
{
    return VeltraneVuMeter::levelMeter (0, vuLevelDb, peakHoldDb, referenceChoice, 1.0f);
}

constexpr float needleTolerance = 0.006f;
} // namespace

namespace
{
struct NeedleCase
{
    const char* what;
    Reading reading;
    float fraction;    // where the scale table puts the expected mark
};

void PrintTo (const NeedleCase& c, std::ostream* os)
{
    *os << c.what;
}
} // namespace

class VuNeedle : public ::testing::TestWithParam<NeedleCase> {};

TEST_P (VuNeedle, PointsAtItsMark)
{
    const auto& c = GetParam();
    EXPECT_NEAR (findBlackNeedle (render (c.reading)), c.fraction, needleTolerance);
}

INSTANTIATE_TEST_SUITE_P (
    Readings, VuNeedle,
    ::testing::Values (
        // A sine's peak reading 3.0103 dB under the reference is the reference level on the face: "0".
        NeedleCase { "-18 dB reference, peak at -21.0103 dB", level (-21.0103f, 3.0f), 0.76f },
        NeedleCase { "0 dB reference, peak at -3.0103 dB", level (-3.0103f, 0.0f), 0.76f },
        NeedleCase { "-24 dB reference, peak at -27.0103 dB", level (-27.0103f, 4.0f), 0.76f },
        // The same signal against a reference 6 dB higher reads 6 dB lower, between "-7" and "-5".
        NeedleCase { "-12 dB reference, peak at -21.0103 dB", level (-21.0103f, 2.0f), 0.44f },
        NeedleCase { "+2 on the red zone", level (-19.0103f, 3.0f), 0.92f },
        NeedleCase { "half-way between -10 and -7", level (-29.5103f, 3.0f), 0.33f },
        NeedleCase { "far above +3 pins right", level (12.0f, 3.0f), 1.0f },
        NeedleCase { "just above +3 pins right", level (-14.9f, 3.0f), 1.0f },
        NeedleCase { "below -20 pins left", level (-60.0f, 3.0f), 0.0f },
        NeedleCase { "reference choice above the list means -24 dB", level (-27.0103f, 9.0f), 0.76f },
        NeedleCase { "reference choice rounds to the nearest entry", level (-21.0103f, 2.6f), 0.76f },
        NeedleCase { "no reading rests left", level (std::nanf (""), 3.0f), 0.0f },
        NeedleCase { "no reduction rests right", VeltraneVuMeter::gainReductionMeter (0.0f, 1, 0, 100, 0.5f), 1.0f },
        NeedleCase { "10 dB reduction", VeltraneVuMeter::gainReductionMeter (-10.0f, 1, 0, 100, 0.5f), 0.42f },
        NeedleCase { "2 dB reduction, between -3 and -1", VeltraneVuMeter::gainReductionMeter (-2.0f, 1, 0, 100, 0.5f), 0.805f },
        NeedleCase { "30 dB reduction pins left", VeltraneVuMeter::gainReductionMeter (-30.0f, 1, 0, 100, 0.5f), 0.0f },
        NeedleCase { "no reduction reading rests right",
                     VeltraneVuMeter::gainReductionMeter (std::nanf (""), 1, 0, 100, 0.5f), 1.0f }));

TEST (VuMeterPaint, PeakNeedleIsRedAndReadsThePeakWithoutTheSineOffset)
{
    // A held peak at the reference is a full-scale sine's peak: "0" on the face. The VU needle stays low.
    const auto image = render (level (-60.0f, 3.0f, -18.0f));
    EXPECT_NEAR (findNeedle (image, isPeakRed), 0.76f, needleTolerance);
    EXPECT_NEAR (findBlackNeedle (image), 0.0f, needleTolerance);

    const auto pinned = render (level (-60.0f, 3.0f, 6.0f));
    EXPECT_NEAR (findNeedle (pinned, isPeakRed), 1.0f, needleTolerance);
}

TEST (VuMeterPaint, GainReductionMeterHasNoPeakNeedleAndNoRedZone)
{
    const auto image = render (VeltraneVuMeter::gainReductionMeter (-6.0f, 1, 0, 100, 0.5f));
    int red = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            red += isPeakRed (image.getPixelAt (x, y)) ? 1 : 0;
    EXPECT_EQ (red, 0);
    EXPECT_GT (findBlackNeedle (image), 0.0f) << "the needle itself is there";
}

namespace
{
struct LitCase
{
    const char* what;
    Reading reading;
    bool lit;
};

void PrintTo (const LitCase& c, std::ostream* os)
{
    *os << c.what;
}
} // namespace

class VuLit : public ::testing::TestWithParam<LitCase> {};

// Lit: a warm backlit face and a needle. Unlit: a dark face and the same picture whatever the reading.
TEST_P (VuLit, FaceAndNeedleFollowTheLitRules)
{
    const auto& c = GetParam();
    const DialGeometry dial (meterArea);
    const auto facePoint = juce::Point<float> (dial.face.getCentreX(), dial.face.getY() + 0.3f * dial.face.getHeight());

    auto low = c.reading, high = c.reading;
    low.levelDb = -10.0f;
    high.levelDb = 0.0f;
    low.peakHoldDb = -10.0f;
    high.peakHoldDb = 0.0f;
    const auto lowImage = render (low), highImage = render (high);

    if (c.lit)
    {
        EXPECT_GT (pixel (lowImage, facePoint).getPerceivedBrightness(), 0.6f) << c.what;
        EXPECT_GE (findBlackNeedle (lowImage), 0.0f) << c.what;
        EXPECT_TRUE (isNeedleBlack (pixel (lowImage, dial.at (0.5f, 0.0f).translated (0.0f, 2.0f)))) << c.what << ": the pivot cap";
    }
    else
    {
        EXPECT_LT (pixel (lowImage, facePoint).getPerceivedBrightness(), 0.15f) << c.what;
        int differences = 0;
        for (int y = 0; y < lowImage.getHeight(); ++y)
            for (int x = 0; x < lowImage.getWidth(); ++x)
                differences += lowImage.getPixelAt (x, y) != highImage.getPixelAt (x, y) ? 1 : 0;
        EXPECT_EQ (differences, 0) << c.what << ": an unlit meter shows no needle";
    }
}

INSTANTIATE_TEST_SUITE_P (
    Parameters, VuLit,
    ::testing::Values (
        LitCase { "level meter, on", VeltraneVuMeter::levelMeter (0, -20, -20, 3, 1.0f), true },
        LitCase { "level meter, on at exactly 0.5", VeltraneVuMeter::levelMeter (1, -20, -20, 3, 0.5f), true },
        LitCase { "level meter, off", VeltraneVuMeter::levelMeter (0, -20, -20, 3, 0.0f), false },
        LitCase { "reduction, active", VeltraneVuMeter::gainReductionMeter (-5, 1, 0, 100, 0.5f), true },
        LitCase { "reduction, just active", VeltraneVuMeter::gainReductionMeter (-5, 0.5f, 0.49f, 0.00011f, 0.00011f), true },
        LitCase { "reduction, plug-in off", VeltraneVuMeter::gainReductionMeter (-5, 0, 0, 100, 0.5f), false },
        LitCase { "reduction, compressor bypassed", VeltraneVuMeter::gainReductionMeter (-5, 1, 0.5f, 100, 0.5f), false },
        LitCase { "reduction, threshold off", VeltraneVuMeter::gainReductionMeter (-5, 1, 0, 100, 0.0f), false },
        LitCase { "reduction, threshold at 0.0001", VeltraneVuMeter::gainReductionMeter (-5, 1, 0, 100, 0.0001f), false },
        LitCase { "reduction, mix at 0", VeltraneVuMeter::gainReductionMeter (-5, 1, 0, 0, 0.5f), false },
        LitCase { "reduction, mix at 0.0001", VeltraneVuMeter::gainReductionMeter (-5, 1, 0, 0.0001f, 0.5f), false }));

// The +2 major tick: red while lit, grey when the meter is off.
TEST (VuMeterPaint, RedZoneTickTurnsGreyWhenUnlit)
{
    const DialGeometry dial (meterArea);
    const auto redness = [&dial] (const juce::Image& image)
    {
        int most = -255;
        const auto p = dial.at (0.92f, 0.92f).toInt();
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
            {
                const auto c = image.getPixelAt (p.x + dx, p.y + dy);
                most = std::max (most, (int) c.getRed() - (int) c.getGreen());
            }
        return most;
    };

    EXPECT_GT (redness (render (VeltraneVuMeter::levelMeter (0, -60, -60, 3, 1.0f))), 60);
    EXPECT_LT (redness (render (VeltraneVuMeter::levelMeter (0, -60, -60, 3, 0.0f))), 12);
}

// At half size the "-20" label (its font never shrinks below 11 pixels) is wider than its share
// of the face; it is drawn whole and centred, not cut to "-2".
TEST (VuMeterPaint, LeftEndLabelIsDrawnWholeAtHalfSize)
{
    const float s = 0.5f;
    const juce::Rectangle<float> area (20.0f, 20.0f, 292.0f * s, 152.0f * s);
    const auto image = render (VeltraneVuMeter::levelMeter (0, -60, -60, 3, 1.0f), area, s);
    const auto centre = DialGeometry (area, s).at (0.0f, 1.1f, 1.08f);

    // Columns with ink across the label's height, between the face's edge and the first ticks.
    int left = 0, right = 0;
    for (int dx = -12; dx <= 12; ++dx)
        for (int dy = -4; dy <= 4; ++dy)
            if (pixel (image, centre.translated ((float) dx, (float) dy)).getPerceivedBrightness() < 0.45f)
            {
                left = std::min (left, dx);
                right = std::max (right, dx);
            }
    EXPECT_LE (left, -6);
    EXPECT_GE (right, 6);
}

TEST (VuMeterPaint, EmptyAreaDrawsNothing)
{
    for (const auto area : { juce::Rectangle<float> (60, 50, 0, 0), juce::Rectangle<float> (60, 50, 292, 0),
                             juce::Rectangle<float> (60, 50, 0, 152), juce::Rectangle<float> (60, 50, -10, 152) })
    {
        const auto image = render (level (-21.0f, 3.0f), area);
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                ASSERT_EQ (image.getPixelAt (x, y).getAlpha(), 0) << area.toString();
    }
}

// The still parts are kept as pictures per size, scale, caption and lit state: drawing other
// meters in between never brings back the wrong one.
TEST (VuMeterPaint, KeptPicturesFollowSizeAndState)
{
    const auto first = render (level (-21.0103f, 3.0f));

    const auto unlit = render (VeltraneVuMeter::levelMeter (0, -21.0103f, -60, 3, 0.0f));
    const DialGeometry dial (meterArea);
    const auto facePoint = juce::Point<float> (dial.face.getCentreX(), dial.face.getY() + 0.3f * dial.face.getHeight());
    EXPECT_LT (pixel (unlit, facePoint).getPerceivedBrightness(), 0.15f);

    render (level (-21.0103f, 3.0f), { 60.0f, 50.0f, 219.0f, 114.0f }, 0.75f);
    render (level (-21.0103f, 3.0f), meterArea.translated (0.5f, 0.0f));
    render (VeltraneVuMeter::gainReductionMeter (-3.0f, 1, 0, 100, 0.5f));
    const auto right = render (VeltraneVuMeter::levelMeter (1, -21.0103f, -60, 3, 1.0f));

    const auto again = render (level (-21.0103f, 3.0f));
    int differences = 0, captionDifferences = 0;
    for (int y = 0; y < first.getHeight(); ++y)
        for (int x = 0; x < first.getWidth(); ++x)
        {
            differences += first.getPixelAt (x, y) != again.getPixelAt (x, y) ? 1 : 0;
            captionDifferences += first.getPixelAt (x, y) != right.getPixelAt (x, y) ? 1 : 0;
        }
    EXPECT_EQ (differences, 0);
    EXPECT_GT (captionDifferences, 0) << "\"R\" instead of \"L\"";
}

// A display tick repaints the meters through one clip made of several regions; inside the meter's
// region the picture is the same as when drawn whole.
TEST (VuMeterPaint, RegionClippedRepaintMatchesTheWholePicture)
{
    const auto reading = level (-22.0103f, 3.0f, -20.0f);
    const auto whole = render (reading);

    const auto region = meterArea.toNearestInt().expanded (8);
    juce::Image clipped (juce::Image::ARGB, whole.getWidth(), whole.getHeight(), true);
    {
        juce::Graphics g (clipped);
        juce::RectangleList<int> regions (region);
        regions.add ({ 0, 0, 30, 30 });
        g.reduceClipRegion (regions);
        VeltraneVuMeter::drawVU (g, meterArea, 1.0f, reading);
    }

    int differences = 0, outside = 0;
    for (int y = 0; y < whole.getHeight(); ++y)
        for (int x = 0; x < whole.getWidth(); ++x)
        {
            if (region.contains (x, y))
                differences += whole.getPixelAt (x, y) != clipped.getPixelAt (x, y) ? 1 : 0;
            else if (! juce::Rectangle<int> (0, 0, 30, 30).contains (x, y))
                outside += clipped.getPixelAt (x, y).getAlpha() != 0 ? 1 : 0;
        }
    EXPECT_EQ (differences, 0);
    EXPECT_EQ (outside, 0);
    EXPECT_NEAR (findBlackNeedle (clipped), 0.68f, needleTolerance) << "on \"-1\"";
}

// The scale numbers never run into each other, at any size: where they would, every other one
// is left out (the ends stay), and at full size every number is printed.
TEST (VuMeterScaleLabels, NoTwoLabelsIntersectAtAnyScale)
{
    for (const bool isGainReduction : { false, true })
    {
        const size_t allLabels = isGainReduction ? 7 : 10;
        for (const float s : { 0.5f, 0.6f, 0.75f, 0.9f, 1.0f })
        {
            const juce::Rectangle<float> area (0.0f, 0.0f, 292.0f * s, 152.0f * s);
            const auto boxes = VeltraneVuMeter::scaleLabelBoxes (area, s, isGainReduction);
            SCOPED_TRACE (juce::String (isGainReduction ? "gain reduction" : "level") + " at " + juce::String (s));

            ASSERT_GE (boxes.size(), isGainReduction ? 3u : 5u);
            for (size_t i = 0; i < boxes.size(); ++i)
            {
                EXPECT_GE (boxes[i].getHeight(), 8.0f) << "legible";
                for (size_t j = i + 1; j < boxes.size(); ++j)
                    EXPECT_FALSE (boxes[i].intersects (boxes[j])) << i << " and " << j;
            }
            if (s >= 1.0f)
            {
                EXPECT_EQ (boxes.size(), allLabels);
            }
        }
    }
}
