#include "editor/instruments/VeltraneSpectrumDisplay.h"
#include "editor/model/VeltraneDisplayModel.h"
#include "processor/VeltraneAudioProcessor.h"
#include "processor/parameters/VeltraneValueFormats.h"

#include <juce_dsp/juce_dsp.h>
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

namespace
{
using Display = VeltraneSpectrumDisplay;

// The input view at full size, moved near the image's corner; its plot is
// (24, 22, 587, 139) with the bottom edge at y = 161.
const juce::Rectangle<float> viewArea { 10.0f, 10.0f, 615.0f, 163.0f };
const juce::Rectangle<float> plot { 24.0f, 22.0f, 587.0f, 139.0f };

Display::Levels flat (float db)
{
    Display::Levels levels;
    levels.fill (db);
    return levels;
}

Display::Filters openFilters()
{
    return {};   // 20 Hz and 20 kHz: both filters out
}

Display::Filters highPassAt (double hz)
{
    auto f = openFilters();
    f.highPassHz = hz;
    return f;
}

juce::Image render (const Display::Levels& levels, const Display::Filters& filters = openFilters())
{
    juce::Image image (juce::Image::ARGB, 640, 190, true);
    juce::Graphics g (image);
    g.fillAll (juce::Colours::black);
    Display::draw (g, viewArea, 1.0f, levels, filters);
    return image;
}

int columnOf (int i)
{
    return (int) std::floor (plot.getX() + plot.getWidth() * (float) i / 255.0f);
}

// The filter curve's green (the spectrum never takes it).
bool isOverlayGreen (juce::Colour c)
{
    return c.getGreen() > 170 && c.getRed() < 150 && c.getBlue() < 190 && c.getGreen() > c.getBlue() + 40;
}

// Mean row of the overlay's green pixels in a column, or -1 when there are none.
float overlayRow (const juce::Image& image, int x)
{
    float sum = 0.0f;
    int count = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        if (isOverlayGreen (image.getPixelAt (x, y)))
        {
            sum += (float) y;
            ++count;
        }
    return count > 0 ? sum / (float) count : -1.0f;
}

// The row where a column is brightest.
int brightestRow (const juce::Image& image, int x)
{
    int best = 0;
    float brightest = -1.0f;
    for (int y = 0; y < image.getHeight(); ++y)
        if (image.getPixelAt (x, y).getBrightness() > brightest)
        {
            brightest = image.getPixelAt (x, y).getBrightness();
            best = y;
        }
    return best;
}

// Magnitude of a second-order Butterworth made by the bilinear transform, in dB: the
// analogue prototype evaluated at the warped frequency.
double butterworthDb (double f, double cutoff, double rate, bool highPass)
{
    const auto ratio = std::tan (juce::MathConstants<double>::pi * f / rate)
                     / std::tan (juce::MathConstants<double>::pi * cutoff / rate);
    return -10.0 * std::log10 (1.0 + std::pow (highPass ? 1.0 / ratio : ratio, 4.0));
}
} // namespace

TEST (SpectrumDisplay, FrequencyTextNamesTheOpenEndOff)
{
    struct Case { double hz; bool isHighPass; const char* text; };
    const Case cases[] {
        { 20.0, true, "OFF" },        { 20.0, false, "20 Hz" },      { 20.1, true, "OFF" },
        { 20.2, true, "20 Hz" },      { 250.0, true, "250 Hz" },     { 249.6, false, "250 Hz" },
        { 1000.0, false, "1.0 kHz" }, { 1500.0, true, "1.5 kHz" },   { 9999.0, false, "10.0 kHz" },
        { 10000.0, false, "10 kHz" }, { 12000.0, false, "12 kHz" },  { 19998.0, false, "20 kHz" },
        { 12500.0, false, "12.5 kHz" }, { 12460.0, true, "12.5 kHz" }, { 15049.0, false, "15 kHz" },
        { 19999.0, false, "OFF" },    { 20000.0, false, "OFF" },     { 20000.0, true, "20 kHz" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (VeltraneValueFormats::frequencyText (c.hz, c.isHighPass), c.text) << c.hz << (c.isHighPass ? " high-pass" : " low-pass");
}

// The views take the bands and the sample rate from the processor's published values.
TEST (SpectrumDisplay, ModelReadsThePublishedBandsAndRate)
{
    VeltraneAudioProcessor processor;
    processor.prepareToPlay (96000.0, 512);
    processor.published().spectrumDb[1][10].store (-12.0f);

    VeltraneDisplayModel model (processor);
    const auto& state = model.update (0, true);
    for (const auto& filters : state.spectrumFilters)
        EXPECT_EQ (filters.sampleRate, 96000.0);
    EXPECT_EQ (state.spectra[1][10], -12.0f);
    EXPECT_EQ (state.spectra[0][10], -60.0f);
}

TEST (SpectrumDisplay, SmoothingSpreadsASpikeOverItsNeighboursAndRepeatsTheEdges)
{
    // A spike of +9 dB over a -40 dB floor; the rise it leaves at each offset from the spike.
    struct Case { int spike; std::vector<std::pair<int, float>> rises; };
    const Case cases[] {
        { 100, { { 97, 0.0f }, { 98, 1.0f }, { 99, 2.0f }, { 100, 3.0f }, { 101, 2.0f }, { 102, 1.0f }, { 103, 0.0f } } },
        { 0, { { 0, 6.0f }, { 1, 3.0f }, { 2, 1.0f }, { 3, 0.0f } } },
        { 1, { { 0, 2.0f }, { 1, 3.0f }, { 2, 2.0f }, { 3, 1.0f } } },
        { 255, { { 255, 6.0f }, { 254, 3.0f }, { 253, 1.0f }, { 252, 0.0f } } },
        { 254, { { 255, 2.0f }, { 254, 3.0f }, { 253, 2.0f }, { 252, 1.0f } } },
    };

    for (const auto& c : cases)
    {
        auto levels = flat (-40.0f);
        levels[(size_t) c.spike] += 9.0f;
        const auto smoothed = Display::smoothedLevels (levels);

        for (const auto& [i, rise] : c.rises)
            EXPECT_NEAR (smoothed[(size_t) i], -40.0f + rise, 1.0e-4f) << "spike at " << c.spike << ", bin " << i;
    }

    const auto ramp = [] { Display::Levels l; for (size_t i = 0; i < l.size(); ++i) l[i] = -60.0f + 0.2f * (float) i; return l; }();
    EXPECT_NEAR (Display::smoothedLevels (ramp)[128], ramp[128], 1.0e-4f) << "a straight line stays where it is";
}

TEST (SpectrumDisplay, SilenceDrawsOnlyTheFrameAndTheGrid)
{
    const auto image = render (flat (-60.0f));
    const std::set<int> gridRows { 57, 92, 126 };   // a quarter, half and three quarters down

    // The scale's lettering: the level values left above their lines, the frequencies along
    // the bottom right of their lines; and the frequency lines themselves.
    std::vector<juce::Rectangle<int>> lettering;
    std::set<int> frequencyColumns;
    for (const auto row : gridRows)
        lettering.push_back ({ (int) plot.getX(), row - 14, 48, 14 });
    for (const double hz : { 100.0, 1000.0, 10000.0 })
    {
        const auto x = juce::roundToInt (Display::frequencyX (plot, hz));
        frequencyColumns.insert (x);
        lettering.push_back ({ x + 1, (int) plot.getBottom() - 14, 46, 14 });
    }

    for (int x = (int) plot.getX() + 2; x < (int) plot.getRight() - 2; x += 7)
        for (int y = (int) plot.getY(); y < (int) plot.getBottom() + 3; ++y)
        {
            const bool scale = frequencyColumns.count (x) > 0
                            || std::any_of (lettering.begin(), lettering.end(), [x, y] (const auto& r) { return r.contains (x, y); });
            if (scale)
                continue;
            const auto c = image.getPixelAt (x, y);
            if (gridRows.count (y) > 0)
                EXPECT_GT (c.getGreen(), 20) << "grid line at " << x << ", " << y;
            else
                ASSERT_LT (c.getGreen(), 14) << "nothing but the dark face at " << x << ", " << y;
        }
}

TEST (SpectrumDisplay, LevelsMapFromTheBottomEdgeToTheTopEdge)
{
    struct Case { float db; float row; };
    const Case cases[] { { -30.0f, 91.5f }, { 0.0f, 22.0f }, { 12.0f, 22.0f }, { -45.0f, 126.25f } };

    for (const auto& c : cases)
    {
        const auto image = render (flat (c.db));
        for (const auto x : { 120, 300, 500 })
            EXPECT_NEAR ((float) brightestRow (image, x), c.row, 1.0f) << c.db << " dB, column " << x;
    }
}

TEST (SpectrumDisplay, CurveRunsFromBlueLowsToRedHighsOverATranslucentFill)
{
    const auto image = render (flat (-30.0f));
    const auto silent = render (flat (-60.0f));

    const auto low = image.getPixelAt (columnOf (3), brightestRow (image, columnOf (3)));
    const auto high = image.getPixelAt (columnOf (252), brightestRow (image, columnOf (252)));
    EXPECT_GT (low.getBlue(), low.getRed() + 80);
    EXPECT_GT (high.getRed(), high.getBlue() + 80);

    // Under the curve the fill tints the face; above it the face is untouched.
    EXPECT_NE (image.getPixelAt (300, 140), silent.getPixelAt (300, 140));
    EXPECT_EQ (image.getPixelAt (300, 70), silent.getPixelAt (300, 70));
    EXPECT_LT (image.getPixelAt (300, 140).getBrightness(), 0.5f);
}

TEST (SpectrumDisplay, SpectrumIsDrawnOnlyOnceSomeSmoothedLevelRisesAboveTheFloor)
{
    const auto silent = render (flat (-60.0f));
    const auto bottomRow = (int) plot.getBottom();

    auto justUnder = flat (-60.0f);
    justUnder[128] = -60.0f + 0.04f * 3.0f;   // smoothed peak -59.96
    EXPECT_EQ (render (justUnder).getPixelAt (300, bottomRow), silent.getPixelAt (300, bottomRow));

    auto justOver = flat (-59.9f);
    EXPECT_NE (render (justOver).getPixelAt (300, bottomRow), silent.getPixelAt (300, bottomRow));
}

TEST (SpectrumDisplay, FilterCurveShowsOnlyWhenAFilterActsOnTheSignal)
{
    struct Case { double hp, lp; float enabled, mix; bool shown; };
    const Case cases[] {
        { 20.0, 20000.0, 1.0f, 100.0f, false }, { 20.1, 19999.0, 1.0f, 100.0f, false },
        { 20.2, 20000.0, 1.0f, 100.0f, true },  { 20.0, 19998.0, 1.0f, 100.0f, true },
        { 500.0, 8000.0, 0.0f, 100.0f, false }, { 500.0, 8000.0, 1.0f, 0.0f, false },
        { 500.0, 8000.0, 1.0f, 0.1f, true },    { 500.0, 8000.0, 0.4f, 100.0f, false },
    };

    for (const auto& c : cases)
    {
        Display::Filters f;
        f.highPassHz = c.hp;
        f.lowPassHz = c.lp;
        f.enabled = c.enabled;
        f.mix = c.mix;
        SCOPED_TRACE (juce::String (c.hp) + " / " + juce::String (c.lp) + " Hz, enabled " + juce::String (c.enabled)
                      + ", mix " + juce::String (c.mix));

        EXPECT_EQ (Display::showsFilterCurve (f), c.shown);
        const auto image = render (flat (-30.0f), f);
        EXPECT_EQ (overlayRow (image, 300) >= 0.0f, c.shown);
    }
}

TEST (SpectrumDisplay, FilterResponseMatchesIndependentFilterDesigns)
{
    struct Case { double hp, lp, rate; };
    const Case cases[] { { 200.0, 20000.0, 48000.0 }, { 20.0, 2000.0, 48000.0 }, { 80.0, 12000.0, 44100.0 },
                         { 1000.0, 5000.0, 96000.0 } };

    for (const auto& c : cases)
    {
        Display::Filters f;
        f.highPassHz = c.hp;
        f.lowPassHz = c.lp;
        f.sampleRate = c.rate;
        const auto response = Display::filterResponseDb (f);
        SCOPED_TRACE (juce::String (c.hp) + " / " + juce::String (c.lp) + " Hz at " + juce::String (c.rate));

        using Coefficients = juce::dsp::IIR::Coefficients<double>;
        std::vector<Coefficients::Ptr> sections;
        if (c.hp > 20.1)
            sections.push_back (Coefficients::makeHighPass (c.rate, c.hp));
        if (c.lp < 19999.0)
            sections.push_back (Coefficients::makeLowPass (c.rate, c.lp));

        for (int i = 0; i < Display::numPoints; i += 5)
        {
            const auto f_i = Display::responseFrequency (i);
            double expected = 0.0;
            for (const auto& s : sections)
                expected += std::max (juce::Decibels::gainToDecibels (s->getMagnitudeForFrequency (f_i, c.rate), -200.0), -96.0);

            EXPECT_NEAR (response[(size_t) i], expected, 0.01) << f_i << " Hz";

            double analytic = 0.0;
            if (c.hp > 20.1)
                analytic += butterworthDb (f_i, c.hp, c.rate, true);
            if (c.lp < 19999.0)
                analytic += butterworthDb (f_i, c.lp, c.rate, false);
            if (analytic > -80.0)
            {
                EXPECT_NEAR (response[(size_t) i], analytic, 0.05) << f_i << " Hz, second-order Butterworth";
            }
        }
    }

    EXPECT_NEAR (Display::responseFrequency (0), 20.0, 1.0e-9);
    EXPECT_NEAR (Display::responseFrequency (255), 20000.0, 1.0e-6);
}

// The audio filters fall by 12 dB per octave; the overlay must show the same slope, an
// octave apart far from the corner, and -3 dB at the corner.
TEST (SpectrumDisplay, OverlaySlopeIsTwelveDecibelsPerOctave)
{
    struct Case { double hp, lp, far, corner; };
    const Case cases[] { { 2000.0, 20000.0, 60.0, 2000.0 }, { 20.0, 300.0, 1200.0, 300.0 } };

    for (const auto& c : cases)
    {
        Display::Filters f;
        f.highPassHz = c.hp;
        f.lowPassHz = c.lp;
        const auto response = Display::filterResponseDb (f);

        // Interpolated in log frequency between the display's points.
        auto at = [&response] (double hz)
        {
            const auto position = std::log (hz / 20.0) / std::log (1000.0) * (Display::numPoints - 1);
            const auto i = juce::jlimit (0, Display::numPoints - 2, (int) std::floor (position));
            const auto t = position - i;
            return response[(size_t) i] * (1.0 - t) + response[(size_t) i + 1] * t;
        };

        const bool highPass = c.hp > 20.1;
        const auto octaveFurther = highPass ? c.far / 2.0 : c.far * 2.0;
        EXPECT_NEAR (at (c.far) - at (octaveFurther), 12.0, 0.3) << c.hp << " / " << c.lp << " Hz";
        EXPECT_NEAR (at (c.corner), -3.0, 0.2) << c.hp << " / " << c.lp << " Hz";
    }
}

TEST (SpectrumDisplay, DrawnOverlayFollowsTheResponse)
{
    const auto filters = highPassAt (1000.0);
    const auto image = render (flat (-60.0f), filters);

    // On the spectrum's scale: the pass band (0 dB) on the top edge; the slope below the
    // cutoff; the floor at -60 dB.
    for (const auto i : { 150, 200, 240, 140, 130, 120, 60 })
    {
        const auto f = Display::responseFrequency (i);
        const auto db = butterworthDb (f, 1000.0, filters.sampleRate, true);
        const auto expectedRow = plot.getY() + plot.getHeight() * (float) juce::jlimit (0.0, 1.0, -db / 60.0);
        const auto row = overlayRow (image, columnOf (i));
        ASSERT_GE (row, 0.0f) << f << " Hz";
        EXPECT_NEAR (row, expectedRow, 3.0f) << f << " Hz (" << db << " dB)";
    }
}

// The overlay reads on the levels the grid names: where a high-pass at 1 kHz takes 30 dB
// off (at 178 Hz) the curve crosses the "-30 dB" line, where it takes 15 dB off the
// "-15 dB" line.
TEST (SpectrumDisplay, OverlayCrossesTheGridLineOfItsLevel)
{
    const auto image = render (flat (-60.0f), highPassAt (1000.0));

    for (const auto& [db, proportion] : { std::pair { -30.0, 0.5f }, std::pair { -15.0, 0.25f } })
    {
        // Butterworth high-pass: -10 log10 (1 + (fc / f)^4) = db.
        const auto hz = 1000.0 / std::pow (std::pow (10.0, -db / 10.0) - 1.0, 0.25);
        const auto x = juce::roundToInt (Display::frequencyX (plot, hz));
        const auto gridRow = juce::roundToInt (plot.getY() + proportion * plot.getHeight());
        EXPECT_NEAR (overlayRow (image, x), (float) gridRow, 1.5f) << db << " dB at " << hz << " Hz";
    }
}

TEST (SpectrumDisplay, UnpreparedSampleRateStillGivesAFiniteCurve)
{
    auto filters = highPassAt (300.0);
    filters.lowPassHz = 3000.0;
    filters.sampleRate = 0.0;

    for (const auto db : Display::filterResponseDb (filters))
    {
        ASSERT_TRUE (std::isfinite (db));
        EXPECT_GE (db, -2.0 * 96.0) << "two sections, each floored";
    }

    EXPECT_TRUE (Display::responseCurve (plot, Display::filterResponseDb (filters)).getBounds().isFinite());
}

TEST (SpectrumDisplay, TinyViewDrawsItsFrameWithoutAPlot)
{
    juce::Image image (juce::Image::ARGB, 40, 40, true);
    juce::Graphics g (image);
    Display::draw (g, { 10.0f, 10.0f, 20.0f, 20.0f }, 1.0f, flat (-10.0f), highPassAt (500.0));

    EXPECT_TRUE (Display::plotArea ({ 10.0f, 10.0f, 20.0f, 20.0f }, 1.0f).isEmpty());
    for (const auto& p : { juce::Point<int> (20, 20), { 16, 16 }, { 24, 24 } })
    {
        EXPECT_EQ (image.getPixelAt (p.x, p.y).getAlpha(), 255) << "the frame is drawn";
        EXPECT_LT (image.getPixelAt (p.x, p.y).getBrightness(), 0.05f) << "no curve on it";
    }
}

TEST (SpectrumDisplay, ViewLooksTheSameWhereverItIsDrawn)
{
    // The frame is kept between paints; a view drawn elsewhere, or twice, must not reuse
    // the wrong picture.
    const auto draw = [] (juce::Point<float> at)
    {
        juce::Image image (juce::Image::ARGB, 700, 220, true);
        juce::Graphics g (image);
        g.fillAll (juce::Colours::black);
        Display::draw (g, viewArea.withPosition (at), 1.0f, flat (-30.0f), highPassAt (400.0));
        return image;
    };

    const auto first = draw ({ 10.0f, 10.0f });
    const auto moved = draw ({ 40.0f, 27.0f });
    const auto again = draw ({ 10.0f, 10.0f });

    // Curves placed at other coordinates may round an edge pixel a few steps differently.
    const auto nearlySame = [] (juce::Colour a, juce::Colour b)
    {
        return std::abs (a.getRed() - b.getRed()) <= 5 && std::abs (a.getGreen() - b.getGreen()) <= 5
            && std::abs (a.getBlue() - b.getBlue()) <= 5;
    };

    int differences = 0;
    for (int y = 0; y < 190; y += 3)
        for (int x = 0; x < 640; x += 3)
        {
            differences += nearlySame (first.getPixelAt (x, y), moved.getPixelAt (x + 30, y + 17)) ? 0 : 1;
            differences += nearlySame (first.getPixelAt (x, y), again.getPixelAt (x, y)) ? 0 : 1;
        }
    // A few edge pixels of the outlined filter curve (its pass band runs along the top
    // edge); a frame from the wrong place would differ along its whole outline and grid,
    // hundreds of samples.
    EXPECT_LE (differences, 24);
}

TEST (SpectrumDisplay, HighDensityDisplayGetsAFrameAtItsOwnResolution)
{
    juce::Image image (juce::Image::ARGB, 1280, 380, true);
    juce::Graphics g (image);
    g.fillAll (juce::Colours::white);
    g.addTransform (juce::AffineTransform::scale (2.0f));
    Display::draw (g, viewArea, 1.0f, flat (-60.0f), openFilters());

    // The grid line half-way down is two device pixels high and sharp; the face beside it is dark.
    EXPECT_GT (image.getPixelAt (600, 2 * 92).getGreen(), 20);
    EXPECT_GT (image.getPixelAt (600, 2 * 92 + 1).getGreen(), 20);
    EXPECT_LT (image.getPixelAt (600, 2 * 92 - 1).getGreen(), 14);
    EXPECT_LT (image.getPixelAt (600, 2 * 92 + 2).getGreen(), 14);
    EXPECT_LT (image.getPixelAt (2 * 12 + 1, 2 * 80).getGreen(), 14) << "the frame's left edge";
}

TEST (SpectrumDisplay, EmptyViewDrawsNothing)
{
    const juce::Rectangle<float> areas[] { { 10, 10, 0, 163 }, { 10, 10, 615, 0 }, { 10, 10, -4, 163 } };

    for (const auto& area : areas)
    {
        juce::Image image (juce::Image::ARGB, 640, 190, true);
        juce::Graphics g (image);
        Display::draw (g, area, 1.0f, flat (-10.0f), highPassAt (500.0));

        int inked = 0;
        for (int y = 0; y < image.getHeight(); y += 2)
            for (int x = 0; x < image.getWidth(); x += 2)
                inked += image.getPixelAt (x, y).getAlpha() > 0 ? 1 : 0;
        EXPECT_EQ (inked, 0) << area.toString();
    }
}

// The view can be read: 100 Hz, 1 kHz and 10 kHz along the bottom and the level lines
// named in dB; the filter curve's hue is one the spectrum's colours never take.
TEST (SpectrumDisplay, ScalesAreLabelledAndTheOverlayStandsOut)
{
    const auto image = render (flat (-60.0f));
    for (const double hz : { 100.0, 1000.0, 10000.0 })
    {
        const auto x = juce::roundToInt (Display::frequencyX (plot, hz));
        int lettering = 0;
        for (int y = (int) plot.getBottom() - 14; y < (int) plot.getBottom(); ++y)
            for (int dx = 2; dx < 22; ++dx)
                lettering += image.getPixelAt (x + dx, y).getBrightness() > 0.35f ? 1 : 0;
        EXPECT_GT (lettering, 6) << hz << " Hz";
    }
    EXPECT_NEAR (Display::frequencyX (plot, 20.0), plot.getX(), 1.0e-3f);
    EXPECT_NEAR (Display::frequencyX (plot, 632.456), plot.getCentreX(), 0.05f);

    int levelLettering = 0;
    const auto y = juce::roundToInt (plot.getY() + 0.5f * plot.getHeight());
    for (int dy = -13; dy < 0; ++dy)
        for (int x = (int) plot.getX() + 2; x < (int) plot.getX() + 24; ++x)
            levelLettering += image.getPixelAt (x, y + dy).getBrightness() > 0.35f ? 1 : 0;
    EXPECT_GT (levelLettering, 6) << "-30 above the middle line";

    // Each name carries its unit, after the number: lettering further right than a bare
    // "-30" or "100" reaches.
    const auto letteringIn = [&image] (int left, int right, int bottom)
    {
        int lit = 0;
        for (int yy = bottom - 13; yy < bottom; ++yy)
            for (int x = left; x < right; ++x)
                lit += image.getPixelAt (x, yy).getBrightness() > 0.35f ? 1 : 0;
        return lit;
    };
    EXPECT_GT (letteringIn ((int) plot.getX() + 26, (int) plot.getX() + 44, y), 6) << "-30 dB";
    for (const double hz : { 100.0, 1000.0, 10000.0 })
    {
        const auto x = juce::roundToInt (Display::frequencyX (plot, hz));
        EXPECT_GT (letteringIn (x + 26, x + 44, (int) plot.getBottom()), 6) << hz << " Hz";
    }

    // Every well-saturated colour of a loud spectrum lies far in hue from the overlay.
    const auto spectrum = render (flat (-10.0f));
    const auto overlayHue = Display::filterOverlayColour.getHue();
    float nearest = 1.0f;
    for (int yy = 0; yy < spectrum.getHeight(); ++yy)
        for (int x = 0; x < spectrum.getWidth(); ++x)
        {
            const auto c = spectrum.getPixelAt (x, yy);
            if (c.getSaturation() < 0.5f || c.getBrightness() < 0.4f)
                continue;
            const auto d = std::abs (c.getHue() - overlayHue);
            nearest = std::min (nearest, std::min (d, 1.0f - d));
        }
    EXPECT_GT (nearest, 0.12f);
}
