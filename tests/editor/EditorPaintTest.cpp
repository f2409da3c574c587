/*
 * Tests the editor's painting. The cached background must be re-rendered only when the theme or
 * size really changes. The fader well must stay dark and opaque against a brighter faceplate in
 * all six themes. The loudness strip must pick each cell's text and colour from a Readings value.
 * Out-of-range theme indices must render as the nearest theme. The fixture tests open a real
 * editor, paint it offscreen through paintOnce, then read pixels or the background cache's
 * counters. The loudness tests call the static cell function directly, with no editor.
 */
#include "EditorFixture.h"

#include "editor/instruments/VeltraneLoudnessStrip.h"
#include "editor/shell/VeltraneEditorLayout.h"
#include "editor/shell/VeltranePanelBackground.h"

namespace
{
using EditorPaint = EditorFixture;

// Paints the whole editor, children included, into a new ARGB image of its size that starts
// transparent. A pixel therefore reads alpha 255 only where something opaque was drawn over it.
// Passing true tells paintEntireComponent to ignore the component's own alpha level.
juce::Image paintOnce (juce::Component& editor)
{
    juce::Image image (juce::Image::ARGB, editor.getWidth(), editor.getHeight(), true);
    juce::Graphics g (image);
    editor.paintEntireComponent (g, true);
    return image;
}

// The strip's cell colours are compared with these using ==, so each constant must match the
// strip's colour exactly.
const juce::Colour blue (0xFF218BE7), grey (0xFF66696C), red (0xFFFF3438), green (0xFF35D151);

// Starting value for the loudness tests: every text is the placeholder "--" and every other field
// keeps its default. Each test then changes only what it checks.
VeltraneLoudnessStrip::Readings noReadings()
{
    VeltraneLoudnessStrip::Readings r;
    r.texts.fill ("--");
    return r;
}
} // namespace

// Each pair of paints checks that the second paint reuses the first one's picture. The render
// count must rise by one per change of theme or size, not once per paint.
TEST_F (EditorPaint, BackgroundIsRebuiltOncePerThemeOrSizeChange)
{
    open();
    paintOnce (*editor);
    paintOnce (*editor);
    EXPECT_EQ (editor->backgroundCache().renderCount(), 1);

    editor->chooseSeriesTheme (3);
    paintOnce (*editor);
    paintOnce (*editor);
    EXPECT_EQ (editor->backgroundCache().renderCount(), 2);

    // The same size that the settings overlay reaches when the UI scale index is 2.
    editor->setSize (2128, 1247);
    paintOnce (*editor);
    paintOnce (*editor);
    EXPECT_EQ (editor->backgroundCache().renderCount(), 3);

    editor->setSize (2128, 1247);   // the same size again changes nothing
    paintOnce (*editor);
    EXPECT_EQ (editor->backgroundCache().renderCount(), 3);
}

// Both sample points are design coordinates scaled to the current UI. In each theme the well must
// be near black (brightness under 0.08) and the plate at least 0.15 brighter. Both must be fully
// opaque, which only holds because paintOnce starts from a transparent image.
TEST_F (EditorPaint, WellsAreDarkOnTheFaceplateInEveryTheme)
{
    open();
    const float s = uiScale();
    for (int theme = 0; theme < 6; ++theme)
    {
        editor->chooseSeriesTheme (theme);
        const auto image = paintOnce (*editor);

        // Inside the input fader's well, left of and below the fader: the well's own near-black fill.
        const auto wellPoint = VeltraneEditorLayout::scaled ({ 310, 1150, 1, 1 }, s).getPosition();
        const auto platePoint = VeltraneEditorLayout::scaled ({ 40, 700, 1, 1 }, s).getPosition();
        const auto well = image.getPixelAt (wellPoint.x, wellPoint.y);
        const auto plate = image.getPixelAt (platePoint.x, platePoint.y);
        EXPECT_LT (well.getBrightness(), 0.08f) << "theme " << theme;
        EXPECT_GT (plate.getBrightness(), well.getBrightness() + 0.15f) << "faceplate beside the bays, theme " << theme;
        EXPECT_EQ (well.getAlpha(), 255) << "the editor is opaque";
        EXPECT_EQ (plate.getAlpha(), 255) << "the editor is opaque";
    }
}

// Cell 0 turns blue once shortTermValid is set. Cell 1 has a text but must stay grey, because
// nothing in a fresh Readings marks it valid.
TEST (EditorPaintLoudness, ValidReadingsAreBlueAndMissingOnesGrey)
{
    auto r = noReadings();
    r.texts = { "-14.2", "-12.0", "--", "5.5", "--", "--" };
    r.shortTermValid = true;

    EXPECT_EQ (VeltraneLoudnessStrip::cell (0, r).colour, blue);
    EXPECT_EQ (VeltraneLoudnessStrip::cell (1, r).colour, grey) << "momentary window not yet full";
    EXPECT_EQ (VeltraneLoudnessStrip::cell (3, r).colour, blue);

    // For cell 3, a reading of "0.0" is grey just like the placeholder. "5.5" was blue.
    r.texts[3] = "0.0";
    EXPECT_EQ (VeltraneLoudnessStrip::cell (3, r).colour, grey);
    r.texts[3] = "--";
    EXPECT_EQ (VeltraneLoudnessStrip::cell (3, r).colour, grey);
}

TEST (EditorPaintLoudness, IntegratedCellShowsMomentaryOrShortTermUntilItHasAValue)
{
    struct Case { float momentary, shortTerm; bool integratedValid; const char* text; const char* shown; juce::Colour colour; };
    // Trace of the rows. With both readings at -70 or -69.9, the cell keeps "--". A momentary
    // value of -20.04 shows as "-20.0". A momentary value of -70 with short-term -18 falls back to
    // "-18.0". All of these are grey until integratedValid is set. After that the cell is blue and
    // shows momentary until its own text arrives, then "-23.1".
    const Case cases[] = {
        { -70.0f, -70.0f, false, "--", "--", grey },
        { -69.9f, -69.9f, false, "--", "--", grey },
        { -20.04f, -18.0f, false, "--", "-20.0", grey },
        { -70.0f, -18.0f, false, "--", "-18.0", grey },
        { -20.0f, -18.0f, true, "--", "-20.0", blue },
        { -20.0f, -18.0f, true, "-23.1", "-23.1", blue },
    };

    for (const auto& c : cases)
    {
        auto r = noReadings();
        r.momentaryLufs = c.momentary;
        r.shortTermLufs = c.shortTerm;
        r.integratedValid = c.integratedValid;
        r.texts[2] = c.text;

        const auto cell = VeltraneLoudnessStrip::cell (2, r);
        EXPECT_EQ (cell.text, c.shown) << c.momentary << " " << c.shortTerm;
        EXPECT_EQ (cell.colour, c.colour) << c.momentary << " " << c.shortTerm;
    }
}

// Cells 4 and 5 use green up to and including "0.0", and the placeholder counts as green. They
// turn red from "0.1" up.
TEST (EditorPaintLoudness, PeakCellsTurnRedOnlyAboveZero)
{
    const std::pair<const char*, juce::Colour> cases[] = {
        { "--", green }, { "-1.0", green }, { "0.0", green }, { "0.1", red }, { "3.5", red },
    };

    for (const auto& [text, colour] : cases)
    {
        auto r = noReadings();
        r.texts[4] = text;
        r.texts[5] = text;
        EXPECT_EQ (VeltraneLoudnessStrip::cell (4, r).colour, colour) << text;
        EXPECT_EQ (VeltraneLoudnessStrip::cell (5, r).colour, colour) << text;
    }
}

TEST_F (EditorPaint, PowerWellGlowsOnlyWhileActive)
{
    // The scale is fixed before opening, so the glow band below lands at known window pixels.
    setStateProperty ("veltraneUiScaleIndex", 2);
    open();

    // Red summed over the glow's band to the left of the power well, clear of the button,
    // after the display update that follows a change.
    auto glowRed = [this]
    {
        // Runs the display update first, so that the paint reflects the parameter just set.
        editor->timerCallback();
        const auto image = paintOnce (*editor);
        int red = 0;
        // Sums red minus blue over a 14 by 70 pixel band. A neutral grey adds nothing, so only a
        // warm tint raises the total.
        for (int y = 80; y < 150; ++y)
            for (int x = 60; x < 74; ++x)
                red += image.getPixelAt (x, y).getRed() - image.getPixelAt (x, y).getBlue();
        return red;
    };

    set ("mix", 0.0f);
    const int mixOff = glowRed();
    set ("mix", 100.0f);
    set ("enabled", 0.0f);
    const int powerOff = glowRed();
    set ("enabled", 1.0f);
    const int glowing = glowRed();

    // Mix at 0 and power off must give the same sum, so both count as the glow being off. Full mix
    // with power on must add more than 1000.
    EXPECT_EQ (mixOff, powerOff);
    EXPECT_GT (glowing, mixOff + 1000) << "the red glow adds warmth around the well";
}

TEST (EditorPaintBackground, ThemeIndicesOutsideTheTableUseTheNearestTheme)
{
    const float s = 0.5f;
    // Compares every seventh pixel in each direction of a half-scale render, which is 152 by 90
    // samples.
    auto samePicture = [s] (int a, int b)
    {
        const auto first = VeltranePanelBackground::render (a, 1064, 624, s);
        const auto second = VeltranePanelBackground::render (b, 1064, 624, s);
        for (int y = 0; y < 624; y += 7)
            for (int x = 0; x < 1064; x += 7)
                if (first.getPixelAt (x, y) != second.getPixelAt (x, y))
                    return false;
        return true;
    };

    // Index 7 must match 5 and -1 must match 0, so the table's ends are 0 and 5. The check of 4
    // against 5 shows that the sampling can tell themes apart.
    EXPECT_TRUE (samePicture (7, 5));
    EXPECT_TRUE (samePicture (-1, 0));
    EXPECT_FALSE (samePicture (4, 5)) << "the comparison tells themes apart";
}

TEST_F (EditorPaint, CompressorSettingsLeaveTheBackgroundCached)
{
    open();
    paintOnce (*editor);

    // setValueNotifyingHost takes normalised 0 to 1 values. Both compressors are changed, yet the
    // background cache must stay as it is.
    processor.parameters.getParameter ("compressorAAttack")->setValueNotifyingHost (0.8f);
    processor.parameters.getParameter ("compressorBRatio")->setValueNotifyingHost (1.0f);
    editor->timerCallback();
    paintOnce (*editor);
    EXPECT_TRUE (editor->backgroundCache().isKept());
    EXPECT_EQ (editor->backgroundCache().renderCount(), 1) << "the panels are drawn over the background, not into it";
}
