#include "editor/instruments/VeltraneDigitalMeter.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using Reading = VeltraneDigitalMeter::Reading;

// The input meter's area at full size.
const juce::Rectangle<float> meterArea { 10.0f, 10.0f, 187.0f, 676.0f };

juce::Image render (const Reading& r, juce::Rectangle<float> area = meterArea)
{
    juce::Image image (juce::Image::ARGB, 210, 700, true);
    juce::Graphics g (image);
    VeltraneDigitalMeter::drawStereoDigitalMeter (g, area, 1.0f, r);
    return image;
}

Reading reading (float leftPeak, float rightPeak, float leftHold = -60.0f, float rightHold = -60.0f, bool enabled = true)
{
    Reading r;
    r.enabled = enabled;
    r.blockPeakDb = { leftPeak, rightPeak };
    r.peakHoldDb = { leftHold, rightHold };
    return r;
}

// A segment as found on the image: its rows down the middle of a column.
struct Segment
{
    int top, bottom;
};

// The horizontal middle of the left and right LED columns.
int columnMiddle (int channel)
{
    return juce::roundToInt (meterArea.getX() + (channel == 0 ? 0.24f : 0.79f) * meterArea.getWidth());
}

// Segments from the bottom up, found as the painted runs between the letters and the bottom
// margin of a meter with nothing lit (where the gaps stay clear).
const std::vector<Segment>& segmentRows (int channel)
{
    static const auto rows = []
    {
        const auto image = render (reading (-60.0f, -60.0f));
        std::array<std::vector<Segment>, 2> found;
        for (int ch : { 0, 1 })
        {
            bool inside = false;
            const int x = columnMiddle (ch);
            for (int y = (int) meterArea.getBottom() - 27; y >= (int) meterArea.getY() + 62; --y)
            {
                const bool painted = image.getPixelAt (x, y).getAlpha() > 0;
                if (painted && ! inside)
                    found[(size_t) ch].push_back ({ y, y });
                if (painted)
                    found[(size_t) ch].back().top = y;
                inside = painted;
            }
        }
        return found;
    }();
    return rows[(size_t) channel];
}

// The colour in the middle of each segment, from the bottom up.
std::vector<juce::Colour> segmentColours (const juce::Image& image, int channel)
{
    std::vector<juce::Colour> colours;
    for (const auto& s : segmentRows (channel))
        colours.push_back (image.getPixelAt (columnMiddle (channel), (s.top + s.bottom) / 2));
    return colours;
}

int countLit (const juce::Image& image, int channel)
{
    int lit = 0;
    for (const auto c : segmentColours (image, channel))
        lit += c.getAlpha() == 255 ? 1 : 0;
    return lit;
}

// Faint colours lose precision in premultiplied pixels, hence the tolerance.
bool near (juce::Colour a, juce::Colour b, int tolerance = 6)
{
    return std::abs ((int) a.getAlpha() - (int) b.getAlpha()) <= tolerance
        && std::abs ((int) a.getRed() - (int) b.getRed()) <= tolerance
        && std::abs ((int) a.getGreen() - (int) b.getGreen()) <= tolerance
        && std::abs ((int) a.getBlue() - (int) b.getBlue()) <= tolerance;
}

const juce::Colour green (0xFF73C94C), amber (0xFFFF9B16), red (0xFFEC2B1C);
} // namespace

namespace
{
struct LitCase
{
    float leftPeakDb, rightPeakDb;
    int leftLit, rightLit;
};

void PrintTo (const LitCase& c, std::ostream* os)
{
    *os << "peaks " << c.leftPeakDb << " / " << c.rightPeakDb << " dB";
}
} // namespace

class DigitalMeterLit : public ::testing::TestWithParam<LitCase> {};

TEST_P (DigitalMeterLit, LightsTheSegmentsUpToThePeak)
{
    const auto& c = GetParam();
    const auto image = render (reading (c.leftPeakDb, c.rightPeakDb));

    ASSERT_EQ (segmentRows (0).size(), 56u);
    ASSERT_EQ (segmentRows (1).size(), 56u);
    EXPECT_EQ (countLit (image, 0), c.leftLit);
    EXPECT_EQ (countLit (image, 1), c.rightLit);
}

// Each of the 56 segments stands for 66/56 dB of the -60..+6 dB range.
INSTANTIATE_TEST_SUITE_P (Peaks, DigitalMeterLit,
                          ::testing::Values (LitCase { 6.0f, -60.0f, 56, 0 },
                                             LitCase { 24.0f, -90.0f, 56, 0 },
                                             LitCase { -27.0f, 0.0f, 28, 51 },
                                             LitCase { -59.0f, -59.5f, 1, 0 },
                                             LitCase { -0.5f, -18.0f, 50, 36 },
                                             LitCase { std::nanf (""), -1000.0f, 0, 0 }));

TEST (DigitalMeterPaint, LitSegmentsAreGreenThenAmberFromMinus18ThenRedFrom0)
{
    const auto segments = segmentColours (render (reading (6.0f, 6.0f)), 0);
    ASSERT_EQ (segments.size(), 56u);

    int greens = 0, ambers = 0, reds = 0;
    for (const auto c : segments)
    {
        greens += c == green ? 1 : 0;
        ambers += c == amber ? 1 : 0;
        reds += c == red ? 1 : 0;
    }
    // Segment i stands for i/55 of the range: 35 below -18 dB, 15 from -18 dB, 6 from 0 dB.
    EXPECT_EQ (greens, 35);
    EXPECT_EQ (ambers, 15);
    EXPECT_EQ (reds, 6);
    EXPECT_EQ (segments.front(), green);
    EXPECT_EQ (segments.back(), red);
}

TEST (DigitalMeterPaint, UnlitSegmentsShowTheirColourFaintly)
{
    const auto segments = segmentColours (render (reading (-60.0f, -60.0f)), 1);
    ASSERT_EQ (segments.size(), 56u);
    EXPECT_TRUE (near (segments.front(), green.withAlpha ((juce::uint8) 0x24))) << segments.front().toString();
    EXPECT_TRUE (near (segments[40], amber.withAlpha ((juce::uint8) 0x29))) << segments[40].toString();
    EXPECT_TRUE (near (segments.back(), red.withAlpha ((juce::uint8) 0x2E))) << segments.back().toString();
}

TEST (DigitalMeterPaint, LitSegmentsGlowIntoTheGaps)
{
    const auto image = render (reading (6.0f, -60.0f));
    const auto& rows = segmentRows (0);
    ASSERT_EQ (rows.size(), 56u);

    // Midway between two lit segments: the faint glow, not the bare background.
    const auto gapY = (rows[10].top + rows[11].bottom) / 2;
    const auto gap = image.getPixelAt (columnMiddle (0), gapY);
    EXPECT_GT (gap.getAlpha(), 0);
    EXPECT_LT (gap.getAlpha(), 0x60);
    EXPECT_EQ (image.getPixelAt (columnMiddle (1), gapY).getAlpha(), 0);
}

namespace
{
struct HoldCase
{
    float holdDb;
    int segment;    // -1: no hold segment
    juce::uint32 colour;
};

void PrintTo (const HoldCase& c, std::ostream* os)
{
    *os << "hold " << c.holdDb << " dB";
}
} // namespace

class DigitalMeterHold : public ::testing::TestWithParam<HoldCase> {};

TEST_P (DigitalMeterHold, DrawsTheHeldSegmentInItsLightColour)
{
    const auto& c = GetParam();
    const auto image = render (reading (-60.0f, -60.0f, c.holdDb, -60.0f));
    const auto segments = segmentColours (image, 0);
    ASSERT_EQ (segments.size(), 56u);

    std::vector<int> held;
    for (int i = 0; i < (int) segments.size(); ++i)
        if (segments[(size_t) i].getAlpha() == 255)
            held.push_back (i);

    if (c.segment < 0)
    {
        EXPECT_TRUE (held.empty());
        return;
    }
    ASSERT_EQ (held, std::vector<int> { c.segment });
    EXPECT_EQ (segments[(size_t) c.segment], juce::Colour (c.colour));

    // Drawn one pixel wider on each side than the column: the pixel left of the column's edge is
    // nearly covered, where a merely lit segment only casts its faint glow.
    const auto& rows = segmentRows (0)[(size_t) c.segment];
    const auto y = (rows.top + rows.bottom) / 2;
    const auto x = (int) std::floor (meterArea.getX() + 0.15f * meterArea.getWidth()) - 1;
    EXPECT_GT (image.getPixelAt (x, y).getAlpha(), 200);
    EXPECT_LT (render (reading (6.0f, -60.0f)).getPixelAt (x, y).getAlpha(), 100);
}

INSTANTIATE_TEST_SUITE_P (Holds, DigitalMeterHold,
                          ::testing::Values (HoldCase { -60.0f, -1, 0 },
                                             HoldCase { -59.9f, -1, 0 },
                                             HoldCase { -59.8f, 0, 0xFFA2E77A },
                                             HoldCase { -18.0f, 35, 0xFFFFBF62 },
                                             HoldCase { 0.0f, 50, 0xFFFF5448 },
                                             HoldCase { 12.0f, 55, 0xFFFF5448 },
                                             HoldCase { std::nanf (""), -1, 0 }));

// Off: every segment the same dark grey, no hold, letters and scale grey.
TEST (DigitalMeterPaint, DisabledMeterIsGreyThroughout)
{
    const auto image = render (reading (6.0f, 0.0f, 0.0f, 3.0f, false));

    for (int channel : { 0, 1 })
    {
        const auto segments = segmentColours (image, channel);
        ASSERT_EQ (segments.size(), 56u);
        for (const auto c : segments)
            ASSERT_TRUE (near (c, juce::Colour (0x9E363638))) << c.toString();
    }

    int coloured = 0, greyText = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
        {
            const auto c = image.getPixelAt (x, y);
            const auto spread = std::max ({ c.getRed(), c.getGreen(), c.getBlue() })
                              - std::min ({ c.getRed(), c.getGreen(), c.getBlue() });
            coloured += c.getAlpha() >= 128 && spread > 8 ? 1 : 0;
            greyText += c == juce::Colour (0xFF707276) || c == juce::Colour (0xFF686A6D) ? 1 : 0;
        }
    EXPECT_EQ (coloured, 0);
    EXPECT_GT (greyText, 0) << "letters and scale are drawn, in grey";
}

TEST (DigitalMeterPaint, LettersAndScaleUseTheirColoursWhileEnabled)
{
    const auto image = render (reading (-60.0f, -60.0f));
    const auto has = [&image] (juce::Colour wanted, juce::Rectangle<int> where)
    {
        for (int y = where.getY(); y < where.getBottom(); ++y)
            for (int x = where.getX(); x < where.getRight(); ++x)
                if (image.getPixelAt (x, y) == wanted)
                    return true;
        return false;
    };

    const auto letters = meterArea.withHeight (62.0f).toNearestInt();
    const auto scale = meterArea.withTrimmedLeft (0.375f * meterArea.getWidth())
                           .withWidth (0.25f * meterArea.getWidth())
                           .toNearestInt();
    EXPECT_TRUE (has (juce::Colour (0xFFF1EEE8), letters));
    EXPECT_FALSE (has (juce::Colour (0xFFF1EEE8), scale));

    // Top of the scale: "+6" red; near 0 dB yellow; lower down green.
    const auto band = [&scale] (float fromTop, float to) { return scale.withTrimmedTop ((int) fromTop).withHeight ((int) (to - fromTop)); };
    EXPECT_TRUE (has (juce::Colour (0xFFE83122), band (50, 95)));
    EXPECT_TRUE (has (juce::Colour (0xFFE5ED58), band (95, 180)));
    EXPECT_TRUE (has (juce::Colour (0xFF7DCE58), band (180, 660)));
}

// Drawing the meter off, at another size or with other peaks in between leaves the picture of
// the same reading unchanged.
TEST (DigitalMeterPaint, KeptPicturesFollowSizeAndState)
{
    const auto before = render (reading (-6.0f, -30.0f, -3.0f, -20.0f));

    render (reading (6.0f, 6.0f, 0.0f, 0.0f, false));
    render (reading (-6.0f, -30.0f), { 10.0f, 10.0f, 140.0f, 507.0f });
    render (reading (6.0f, -60.0f), meterArea.translated (0.25f, 0.5f));
    render (reading (-40.0f, 3.0f));

    const auto after = render (reading (-6.0f, -30.0f, -3.0f, -20.0f));
    int differences = 0;
    for (int y = 0; y < before.getHeight(); ++y)
        for (int x = 0; x < before.getWidth(); ++x)
            differences += before.getPixelAt (x, y) != after.getPixelAt (x, y) ? 1 : 0;
    EXPECT_EQ (differences, 0);
    EXPECT_EQ (countLit (after, 0), 46 + 1) << "up to -6 dB, and the hold at -3 dB";
    EXPECT_EQ (countLit (after, 1), 25 + 1) << "up to -30 dB, and the hold at -20 dB";
}

TEST (DigitalMeterPaint, EmptyAreaDrawsNothing)
{
    for (const auto area : { juce::Rectangle<float> (10, 10, 0, 0), juce::Rectangle<float> (10, 10, 187, 0),
                             juce::Rectangle<float> (10, 10, 0, 676), juce::Rectangle<float> (10, 10, 187, -1) })
    {
        const auto image = render (reading (6.0f, 6.0f, 0.0f, 0.0f), area);
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                ASSERT_EQ (image.getPixelAt (x, y).getAlpha(), 0) << area.toString();
    }
}

// A display tick repaints the meter through one clip made of several regions; inside the meter's
// area the picture is the same as when drawn whole.
TEST (DigitalMeterPaint, RegionClippedRepaintMatchesTheWholePicture)
{
    const auto r = reading (-12.0f, 2.0f, -6.0f, 4.0f);
    const auto whole = render (r);

    const auto region = meterArea.toNearestInt();
    juce::Image clipped (juce::Image::ARGB, whole.getWidth(), whole.getHeight(), true);
    {
        juce::Graphics g (clipped);
        juce::RectangleList<int> regions (region);
        regions.add ({ 0, 0, 8, 8 });
        g.reduceClipRegion (regions);
        VeltraneDigitalMeter::drawStereoDigitalMeter (g, meterArea, 1.0f, r);
    }

    int differences = 0;
    for (int y = region.getY(); y < region.getBottom(); ++y)
        for (int x = region.getX(); x < region.getRight(); ++x)
            differences += whole.getPixelAt (x, y) != clipped.getPixelAt (x, y) ? 1 : 0;
    EXPECT_EQ (differences, 0);
    EXPECT_EQ (countLit (clipped, 0), 41 + 1) << "up to -12 dB, and the hold at -6 dB";
}
