#include "editor/instruments/VeltraneCompressorAnalytics.h"
#include "processor/VeltraneAudioProcessor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
using History = VeltraneCompressorAnalytics::History;

// The analytics area at (10, 10), 294 x 163 at UI scale 1: the plot runs from x 18 to 296,
// its top is at y 18, its bottom at 165, the baseline at 162 and the plot height is 147.
constexpr float plotLeft = 18.0f, plotWidth = 278.0f, baseline = 162.0f;

VeltraneCompressorSwitches working (float threshold = 0.5f)
{
    return { 1.0f, 1.0f, 0.0f, threshold };
}

History flatHistory (float level, float reduction, int writePos = 0)
{
    History h;
    h.level.fill (level);
    h.reduction.fill (reduction);
    h.writePos = writePos;
    return h;
}

// Sets the reduction of the entries shown at points [from, to) of compressor `index`'s view.
void reduceShownPoints (History& h, int index, int from, int to, float db)
{
    for (int j = from; j < to; ++j)
        h.reduction[(size_t) VeltraneCompressorAnalytics::entryIndex (index, h.writePos, j)] = db;
}

juce::Image render (const VeltraneCompressorSwitches& switches, const History& history, int index = 0,
                    juce::Rectangle<float> area = { 10.0f, 10.0f, 294.0f, 163.0f }, float s = 1.0f)
{
    juce::Image image (juce::Image::ARGB, 320, 190, true);
    juce::Graphics g (image);
    g.fillAll (juce::Colours::black);
    VeltraneCompressorAnalytics::draw (g, area, s, index, switches, history);
    return image;
}

float pointX (int j)
{
    return plotLeft + plotWidth * (float) j / 255.0f;
}

bool isTrace (juce::Colour c)
{
    return c.getRed() > 140 && c.getGreen() < 110 && c.getBlue() < 110;
}

// Rows of red trace in the columns around x (the stroke is 1.9 px wide): first and last row.
juce::Range<int> traceRows (const juce::Image& image, float x)
{
    int first = -1, last = -1;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int px = (int) x - 2; px <= (int) x + 2; ++px)
            if (isTrace (image.getPixelAt (px, y)))
            {
                if (first < 0)
                    first = y;
                last = y;
            }
    return first < 0 ? juce::Range<int>() : juce::Range<int> (first, last + 1);
}

int tracePixels (const juce::Image& image)
{
    int n = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            n += isTrace (image.getPixelAt (x, y)) ? 1 : 0;
    return n;
}

// The first row above the baseline, from the top, at column x whose light rises clearly
// over the dark panel; -1 when there is none.
int levelTop (const juce::Image& image, int x)
{
    for (int y = 20; y < (int) baseline; ++y)
        if (image.getPixelAt (x, y).getBrightness() > 0.12f)
            return y;
    return -1;
}
} // namespace

TEST (CompressorAnalytics, StoppedChainDrawsAnEmptyPanel)
{
    const auto loud = flatHistory (1.0f, 12.0f);
    struct Case { const char* what; VeltraneCompressorSwitches switches; };
    const Case cases[] { { "disabled", { 0.0f, 1.0f, 0.0f, 0.5f } }, { "mix at 0", { 1.0f, 0.0f, 0.0f, 0.5f } } };

    const auto running = render (working(), loud);
    ASSERT_GT (running.getPixelAt (150, 140).getBrightness(), 0.12f) << "the level area shows when running";

    for (const auto& c : cases)
    {
        const auto image = render (c.switches, loud);
        EXPECT_EQ (tracePixels (image), 0) << c.what;
        for (int y = 20; y < 166; y += 3)
            for (int x = 20; x < 295; x += 5)
                ASSERT_LT (image.getPixelAt (x, y).getBrightness(), 0.06f) << c.what << " at " << x << ", " << y;

        // The frame is still there: its outline on the left edge is lighter than the black around.
        const auto outline = std::max (image.getPixelAt (9, 90).getBrightness(), image.getPixelAt (10, 90).getBrightness());
        EXPECT_GT (outline, 0.08f) << c.what;
        EXPECT_LT (image.getPixelAt (4, 90).getBrightness(), 0.02f) << c.what;
    }
}

TEST (CompressorAnalytics, LevelAreaRisesToTheLevelOnADecibelScale)
{
    // y = 162 - 0.86 x 147 x (L + 48) / 54, held between -48 and +6 dB.
    struct Case { float amplitude; float top; };
    const Case cases[] {
        { 4.0f, 35.58f },        // +12 dB, held at +6
        { 1.9953f, 35.58f },     // +6 dB
        { 1.0f, 49.63f },        // 0 dB
        { 0.08913f, 98.79f },    // -21 dB
        { 0.003981f, 162.0f },   // -48 dB: on the baseline
        { 0.0f, 162.0f },        // silence
    };

    for (const auto& c : cases)
    {
        const auto image = render (working(), flatHistory (c.amplitude, 0.0f));
        if (c.top >= baseline)
        {
            EXPECT_EQ (levelTop (image, 150), -1) << "amplitude " << c.amplitude << " has no area above the baseline";
            continue;
        }
        EXPECT_NEAR ((float) levelTop (image, 150), c.top, 1.5f) << "amplitude " << c.amplitude;
    }
}

TEST (CompressorAnalytics, LevelAreaIsDimmedWhenTheCompressorIsNotWorking)
{
    const auto history = flatHistory (1.0f, 6.0f);
    const auto lit = render (working(), history);
    auto bypassed = working();
    bypassed.bypassed = 1.0f;
    const auto dim = render (bypassed, history);

    const auto inside = [] (const juce::Image& image) { return image.getPixelAt (150, 120).getBrightness(); };
    EXPECT_GT (inside (lit), 0.25f);
    EXPECT_GT (inside (dim), 0.06f) << "still drawn";
    EXPECT_LT (inside (dim), inside (lit) - 0.12f);
    EXPECT_EQ (tracePixels (dim), 0) << "no reduction traces when bypassed";
}

TEST (CompressorAnalytics, CurtainHangsFromTheThresholdByTheReduction)
{
    // Threshold top yT = y(threshold dB); the foot at y(threshold - reduction) on the same
    // scale, 0.86 x 147 / 54 = 2.341 px per dB, held on the baseline at -48 dB.
    struct Case { float threshold; float reductionDb; float top; float bottom; };
    const Case cases[] {
        { 0.5f, 10.0f, 61.33f, 84.74f },          // -5 dB, down to -15 dB
        { 0.5f, 20.0f, 61.33f, 108.15f },
        { 0.25f, 4.0f, 43.77f, 53.14f },          // half-way between +5 and 0: +2.5 dB
        { 1.0f / 6.0f, 10.0f, 37.92f, 61.33f },   // +5 dB
        { 0.1f, 10.0f, 37.92f, 61.33f },          // below the first row: +5 dB as well
        { 1.0f / 6.0f, 40.0f, 37.92f, 131.57f },
        { 0.5f, 40.0f, 61.33f, 154.98f },
        { 0.5f, 50.0f, 61.33f, 162.0f },          // held on the baseline
        { 1.0f, 10.0f, 143.27f, 162.0f },         // -40 dB
    };

    for (const auto& c : cases)
    {
        auto history = flatHistory (0.5f, 0.0f, 77);
        reduceShownPoints (history, 0, 100, 160, c.reductionDb);
        const auto image = render (working (c.threshold), history);
        const auto what = "threshold " + std::to_string (c.threshold) + ", " + std::to_string (c.reductionDb) + " dB";

        // The run's first point carries the curtain from the threshold level down.
        const auto edge = traceRows (image, pointX (100));
        EXPECT_NEAR ((float) edge.getStart(), c.top, 1.5f) << what;
        EXPECT_NEAR ((float) edge.getEnd(), c.bottom, 2.0f) << what;

        // Inside the run the trace follows the depth only.
        const auto middle = traceRows (image, pointX (130));
        EXPECT_NEAR ((float) middle.getStart(), c.bottom, 2.5f) << what;
        EXPECT_LE (middle.getLength(), 4) << what;

        // Before and after the run there is nothing.
        EXPECT_TRUE (traceRows (image, pointX (80)).isEmpty()) << what;
        EXPECT_TRUE (traceRows (image, pointX (180)).isEmpty()) << what;
    }
}

// The curtains read on the scale printed beside them: from a 0 dB threshold, a reduction of
// 12, 24 or 36 dB ends on the -12, -24 or -36 dB tick.
TEST (CompressorAnalytics, ReductionReadsOnTheScaleBesideIt)
{
    for (const auto db : { -12.0f, -24.0f, -36.0f })
    {
        auto history = flatHistory (0.0f, 0.0f);
        reduceShownPoints (history, 0, 100, 160, -db);
        const auto image = render (working (2.0f / 6.0f), history);
        const auto tick = juce::roundToInt (VeltraneCompressorAnalytics::levelY (db, baseline, 147.0f));

        const auto foot = traceRows (image, pointX (130));
        EXPECT_LE (std::abs (foot.getStart() - tick), 1) << db << " dB: trace from row " << foot.getStart();
        EXPECT_GE (foot.getEnd(), tick + 1) << db << " dB";
    }
}

// At every size the dB numbers end before their ticks start: in each tick's row the tick
// is the last run of light, and a dark column parts it from the number's ink around it.
TEST (CompressorAnalytics, NumbersStandClearOfTheirTicksAtEverySize)
{
    for (const float s : { 0.5f, 0.75f, 1.0f, 1.5f })
    {
        const juce::Rectangle<float> area (10.0f, 10.0f, 294.0f * s, 163.0f * s);
        juce::Image image (juce::Image::ARGB, 480, 270, true);
        {
            juce::Graphics g (image);
            g.fillAll (juce::Colours::black);
            VeltraneCompressorAnalytics::draw (g, area, s, 0, working(), flatHistory (0.0f, 0.0f));
        }

        const auto x0 = juce::roundToInt (area.getX() + 8.0f * s);
        const auto ph = area.getHeight() - 16.0f * s;
        const auto yB = area.getY() + 8.0f * s + ph - 3.0f * s;
        const auto lit = [&image] (int x, int y) { return image.getPixelAt (x, y).getBrightness() > 0.06f; };

        for (const auto db : VeltraneCompressorAnalytics::scaleDb)
        {
            const auto y = juce::roundToInt (VeltraneCompressorAnalytics::levelY (db, yB, ph));
            const auto what = std::to_string (s) + " scale, " + std::to_string ((int) db) + " dB";

            int ink = -1;
            for (int dy : { -2, -1, 1, 2 })
                for (int x = x0; x < x0 + 60; ++x)
                    if (lit (x, y + dy))
                        ink = std::max (ink, x);

            int tickEnd = -1;
            for (int x = x0; x < x0 + 60; ++x)
                if (lit (x, y))
                    tickEnd = x;
            int tickStart = tickEnd;
            while (tickStart > x0 && lit (tickStart - 1, y))
                --tickStart;

            ASSERT_GE (ink, x0) << what << ": the number is drawn";
            EXPECT_GT (tickStart, ink + 1) << what << ": ink up to column " << ink << ", tick from " << tickStart;
        }
    }
}

TEST (CompressorAnalytics, SmallReductionsOrAnOffThresholdDrawNoTrace)
{
    struct Case { float threshold; float reductionDb; bool trace; };
    const Case cases[] {
        { 0.5f, 0.25f, false }, { 0.5f, 0.26f, true }, { 0.5f, 0.0f, false },
        { 0.0f, 10.0f, false },   // threshold OFF
        { 0.00005f, 10.0f, false }, { 0.0002f, 10.0f, true },
    };

    for (const auto& c : cases)
    {
        auto history = flatHistory (0.5f, 0.0f);
        reduceShownPoints (history, 0, 40, 200, c.reductionDb);
        EXPECT_EQ (tracePixels (render (working (c.threshold), history)) > 0, c.trace)
            << "threshold " << c.threshold << ", " << c.reductionDb << " dB";
    }
}

TEST (CompressorAnalytics, RunsOfReductionEachStartTheirOwnCurtain)
{
    auto history = flatHistory (0.5f, 0.0f);
    reduceShownPoints (history, 0, 20, 60, 12.0f);
    reduceShownPoints (history, 0, 120, 121, 12.0f);   // a single point
    reduceShownPoints (history, 0, 200, 230, 12.0f);
    const auto image = render (working(), history);

    // Each 12 dB curtain is 28 px deep.
    for (int start : { 20, 120, 200 })
        EXPECT_GT (traceRows (image, pointX (start)).getLength(), 20) << "curtain at point " << start;

    // No line joins one run's end to the next run's start across the gap.
    for (int gap : { 90, 160 })
        EXPECT_TRUE (traceRows (image, pointX (gap)).isEmpty()) << "gap at point " << gap;
}

TEST (CompressorAnalytics, CompressorAShowsTheOlderHalfAndBTheNewestHalf)
{
    // Reduction in the 20 newest entries, or in the 20 oldest, with write positions that wrap.
    struct Case { int writePos; bool newest; };
    const Case cases[] { { 300, true }, { 5, true }, { 300, false }, { 500, false } };

    for (const auto& c : cases)
    {
        auto history = flatHistory (0.5f, 0.0f, c.writePos);
        for (int k = 0; k < 20; ++k)
        {
            const int entry = c.newest ? c.writePos - 1 - k : c.writePos + k;
            history.reduction[(size_t) ((entry + 512) % 512)] = 12.0f;
        }

        const auto a = render (working(), history, 0);
        const auto b = render (working(), history, 1);
        const auto what = "write position " + std::to_string (c.writePos) + (c.newest ? ", newest" : ", oldest");

        // Newest entries are the right end of B; oldest entries are the left end of A.
        EXPECT_EQ (tracePixels (a) > 0, ! c.newest) << what;
        EXPECT_EQ (tracePixels (b) > 0, c.newest) << what;
        if (c.newest)
        {
            EXPECT_GT (traceRows (b, pointX (236)).getLength(), 20) << what;
        }
        else
        {
            EXPECT_GT (traceRows (a, pointX (0) + 1.0f).getLength(), 20) << what;
        }
    }
}

TEST (CompressorAnalytics, ReadsThePublishedHistoriesOfEachCompressor)
{
    VeltraneAudioProcessor processor;
    for (int c = 0; c < 2; ++c)
    {
        for (int e = 0; e < VeltranePublishedValues::historyLength; ++e)
        {
            processor.published().compressorLevelHistory[c][e].store (0.001f * (float) e + (float) c);
            processor.published().compressorGainReductionHistory[c][e].store (0.5f * (float) e - (float) c);
        }
        processor.published().compressorHistoryWritePos[c].store (100 + c);
    }

    for (int c = 0; c < 2; ++c)
    {
        const auto h = VeltraneCompressorAnalytics::readHistory (processor.published(), c);
        EXPECT_EQ (h.writePos, 100 + c);
        for (int e : { 0, 77, 511 })
        {
            EXPECT_FLOAT_EQ (h.level[(size_t) e], 0.001f * (float) e + (float) c) << "compressor " << c;
            EXPECT_FLOAT_EQ (h.reduction[(size_t) e], 0.5f * (float) e - (float) c) << "compressor " << c;
        }
        // The number shown is the newest entry's (the one before the write position), as a cut.
        EXPECT_FLOAT_EQ (h.currentReductionDb, -(0.5f * (float) (99 + c) - (float) c)) << "compressor " << c;
    }
}

TEST (CompressorAnalytics, NonFiniteHistoryValuesStayInsideThePlot)
{
    const auto nan = std::numeric_limits<float>::quiet_NaN();
    const auto inf = std::numeric_limits<float>::infinity();

    // A level is read as silence when not a number and held at +6 dB when infinite; a
    // reduction that is not a number draws nothing, an infinite one hangs down to the baseline.
    struct Case { const char* what; float level; float reduction; int levelTop; bool trace; float bottom; };
    const Case cases[] {
        { "NaN level", nan, 0.0f, -1, false, 0.0f },
        { "infinite level", inf, 0.0f, 36, false, 0.0f },
        { "NaN reduction", 0.5f, nan, 64, false, 0.0f },
        { "infinite reduction", 0.5f, inf, 64, true, 162.0f },
    };

    for (const auto& c : cases)
    {
        const auto image = render (working(), flatHistory (c.level, c.reduction));
        if (c.levelTop < 0)
        {
            EXPECT_EQ (levelTop (image, 150), -1) << c.what;
        }
        else
        {
            EXPECT_NEAR ((float) levelTop (image, 150), (float) c.levelTop, 1.5f) << c.what;
        }

        EXPECT_EQ (tracePixels (image) > 0, c.trace) << c.what;
        if (c.trace)
        {
            EXPECT_NEAR ((float) traceRows (image, pointX (0) + 1.0f).getEnd(), c.bottom, 2.0f) << c.what;
        }
    }
}

TEST (CompressorAnalytics, EmptyAreaDrawsNothing)
{
    for (auto area : { juce::Rectangle<float> (10, 10, 0, 163), juce::Rectangle<float> (10, 10, 294, 0),
                       juce::Rectangle<float>() })
    {
        juce::Image image (juce::Image::ARGB, 320, 190, true);
        {
            juce::Graphics g (image);
            VeltraneCompressorAnalytics::draw (g, area, 1.0f, 0, working(), flatHistory (1.0f, 12.0f));
        }
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                ASSERT_EQ (image.getPixelAt (x, y).getAlpha(), 0) << area.toString() << " at " << x << ", " << y;
    }
}

TEST (CompressorAnalytics, PlotShrinksWithTheUiScale)
{
    // At half scale the area (5, 5, 147, 81.5) has its plot from x 9, 139 wide, top 9,
    // height 73.5, bottom 82.5 and baseline 81.
    const juce::Rectangle<float> area (5.0f, 5.0f, 147.0f, 81.5f);
    auto history = flatHistory (1.0f, 0.0f);   // 0 dB: 81 - 0.86 x 73.5 x 48 / 54 = 24.81
    reduceShownPoints (history, 0, 128, 256, 10.0f);
    const auto image = render (working(), history, 0, area, 0.5f);

    int top = -1;
    for (int y = 10; y < 81 && top < 0; ++y)
        if (image.getPixelAt (40, y).getBrightness() > 0.12f)
            top = y;
    EXPECT_NEAR ((float) top, 24.81f, 1.5f);

    // From the threshold level (-5 dB: 30.67) down by 10 dB to -15 dB (42.37).
    const auto curtain = traceRows (image, 9.0f + 139.0f * 128.0f / 255.0f);
    EXPECT_NEAR ((float) curtain.getStart(), 30.67f, 1.5f);
    EXPECT_NEAR ((float) curtain.getEnd(), 42.37f, 2.0f);
}

TEST (CompressorAnalytics, ReductionTextReadsTheMeterNow)
{
    struct Case { float db; const char* text; };
    for (const auto& c : { Case { 0.0f, "GR 0.0 dB" }, Case { -3.24f, "GR -3.2 dB" }, Case { -12.96f, "GR -13.0 dB" },
                           Case { 0.5f, "GR 0.0 dB" } })
        EXPECT_EQ (VeltraneCompressorAnalytics::reductionText (c.db), c.text) << c.db;
}

// A running view carries its scales: dB values at the left of their lines under their unit,
// time divisions along the baseline, and the gain reduction now as a number at the top right.
TEST (CompressorAnalytics, ViewCarriesItsScalesAndTheReductionNow)
{
    auto history = flatHistory (0.0f, 0.0f);
    history.currentReductionDb = -6.0f;
    const auto image = render (working(), history);

    // Light lettering in the left margin at the 0 dB and -24 dB lines.
    for (const auto db : { 0.0f, -24.0f })
    {
        const auto y = juce::roundToInt (VeltraneCompressorAnalytics::levelY (db, baseline, 147.0f));
        int lit = 0;
        for (int dy = -5; dy <= 5; ++dy)
            for (int x = 18; x < 38; ++x)
                lit += image.getPixelAt (x, y + dy).getBrightness() > 0.35f ? 1 : 0;
        EXPECT_GT (lit, 4) << db << " dB";
    }

    // The unit over the top number.
    const auto top = juce::roundToInt (VeltraneCompressorAnalytics::levelY (0.0f, baseline, 147.0f));
    int unit = 0;
    for (int y = top - 17; y < top - 6; ++y)
        for (int x = 18; x < 38; ++x)
            unit += image.getPixelAt (x, y).getBrightness() > 0.35f ? 1 : 0;
    EXPECT_GT (unit, 4) << "dB over the scale";

    // The reduction in light lettering in the top right corner, above a silent level.
    int lettering = 0;
    for (int y = 18; y < 40; ++y)
        for (int x = 200; x < 296; ++x)
            lettering += image.getPixelAt (x, y).getBrightness() > 0.6f ? 1 : 0;
    EXPECT_GT (lettering, 20);
    EXPECT_EQ (tracePixels (image), 0) << "the number is not mistaken for a curtain";

    // Divisions: a tick every 64 entries along the baseline.
    for (int d = 1; d < 4; ++d)
    {
        const auto x = juce::roundToInt (pointX (0) + plotWidth * (float) d / 4.0f);
        EXPECT_GT (image.getPixelAt (x, (int) baseline - 2).getBrightness(), 0.15f) << "division " << d;
    }
}
