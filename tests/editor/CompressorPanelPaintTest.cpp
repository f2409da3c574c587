#include "editor/instruments/VeltraneCompressorPanel.h"
#include "editor/shell/VeltraneEditorLayout.h"
#include "editor/instruments/VeltraneStaticKnob.h"
#include "lookandfeel/VeltraneSeriesFaceplate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace
{
using Knob = VeltraneCompressorPanel::Knob;

juce::Image blackImage (int w, int h)
{
    juce::Image image (juce::Image::ARGB, w, h, true);
    juce::Graphics g (image);
    g.fillAll (juce::Colours::black);
    return image;
}

juce::Point<float> around (juce::Point<float> c, float degrees, float distance)
{
    const auto a = juce::degreesToRadians (degrees);
    return { c.x + std::sin (a) * distance, c.y - std::cos (a) * distance };
}

juce::Colour pixelAt (const juce::Image& image, juce::Point<float> p)
{
    return image.getPixelAt ((int) std::floor (p.x), (int) std::floor (p.y));
}

// The direction (degrees clockwise from twelve) of the brightest ray through the middle of
// the knob face: where the light pointer of a procedural knob lies.
float brightestRayDegrees (const juce::Image& image, juce::Point<float> c, float radius)
{
    float best = 0.0f, bestSum = -1.0f;
    for (float degrees = -180.0f; degrees < 180.0f; degrees += 0.5f)
    {
        float sum = 0.0f;
        for (float d : { 0.50f, 0.55f, 0.60f, 0.65f })
            sum += pixelAt (image, around (c, degrees, d * radius)).getBrightness();
        if (sum > bestSum)
        {
            bestSum = sum;
            best = degrees;
        }
    }
    return best;
}

// Light along a ring around c, in half-degree steps from -180 degrees.
std::vector<float> ringProfile (const juce::Image& image, juce::Point<float> c, float distance)
{
    std::vector<float> profile;
    for (int k = 0; k < 720; ++k)
        profile.push_back (pixelAt (image, around (c, -180.0f + 0.5f * (float) k, distance)).getBrightness());
    return profile;
}

// The turn (degrees clockwise) that best carries the rings of `from` onto those of `to`.
float bestTurnDegrees (const juce::Image& from, const juce::Image& to, juce::Point<float> c, float radius)
{
    std::vector<std::vector<float>> a, b;
    for (float d : { 0.45f, 0.6f, 0.75f, 0.9f })
    {
        a.push_back (ringProfile (from, c, d * radius));
        b.push_back (ringProfile (to, c, d * radius));
    }

    int best = 0;
    float bestError = std::numeric_limits<float>::max();
    for (int shift = 0; shift < 720; ++shift)
    {
        float error = 0.0f;
        for (size_t r = 0; r < a.size(); ++r)
            for (size_t k = 0; k < 720; ++k)
                error += std::abs (b[r][(k + (size_t) shift) % 720] - a[r][k]);
        if (error < bestError)
        {
            bestError = error;
            best = shift;
        }
    }
    return 0.5f * (float) best;
}

float angleDistance (float a, float b)
{
    return std::abs (std::remainder (a - b, 360.0f));
}

// Light in a box above the dark panel's own, leaving out a round hole (a dot that may sit
// in the box).
float ink (const juce::Image& image, juce::Rectangle<float> box, juce::Point<float> hole = { -1000, -1000 },
           float holeRadius = 0.0f)
{
    float sum = 0.0f;
    const auto b = box.getSmallestIntegerContainer().getIntersection (image.getBounds());
    for (int y = b.getY(); y < b.getBottom(); ++y)
        for (int x = b.getX(); x < b.getRight(); ++x)
            if (hole.getDistanceFrom ({ (float) x + 0.5f, (float) y + 0.5f }) > holeRadius)
                sum += std::max (0.0f, image.getPixelAt (x, y).getBrightness() - 0.05f);
    return sum;
}

//==============================================================================
// A single knob, radius 100 px, on black.
struct KnobRender
{
    static constexpr float s = 1.0f;
    const juce::Point<float> centre { 200.0f, 200.0f };
    const float diameter = 200.0f;
    juce::Image image = blackImage (400, 400);

    KnobRender (int theme, juce::Colour colour, float value, int dots, bool lit, bool skipFirst, bool glowAtZero)
    {
        juce::Graphics g (image);
        veltrane::drawStaticKnob (g, centre, diameter, colour, value, dots, lit, skipFirst, glowAtZero, s, theme);
    }

    // A point on the glow ring (radius r + 5 s).
    juce::Colour glowAt (float degrees) const { return pixelAt (image, around (centre, degrees, 105.0f)); }
    juce::Colour dot (int i, int count) const
    {
        return pixelAt (image, around (centre, -135.0f + 270.0f * (float) i / (float) (count - 1), 114.0f));
    }
};

const juce::Colour blue (0xFF2367EF), red (0xFFBB252D), green (0xFF25BD46), yellow (0xFFFFDF35);

// A colour drawn over black.
juce::Colour overBlack (juce::uint32 argb)
{
    return juce::Colours::black.overlaidWith (juce::Colour (argb));
}

void expectNear (juce::Colour actual, juce::Colour expected, int tolerance, const std::string& what)
{
    EXPECT_NEAR (actual.getRed(), expected.getRed(), tolerance) << what;
    EXPECT_NEAR (actual.getGreen(), expected.getGreen(), tolerance) << what;
    EXPECT_NEAR (actual.getBlue(), expected.getBlue(), tolerance) << what;
}
} // namespace

//==============================================================================
TEST (StaticKnob, PointerFollowsTheValueOverTwoHundredSeventyDegrees)
{
    struct Case { float value; float degrees; };
    const Case cases[] { { 0.0f, -135.0f }, { 0.25f, -67.5f }, { 0.5f, 0.0f }, { 0.8f, 81.0f }, { 1.0f, 135.0f } };

    for (int theme : { 0, 1, 3, 5 })   // procedural faces, vintage included, and the indicator of theme 1
        for (const auto& c : cases)
        {
            const KnobRender knob (theme, red, c.value, 0, false, false, false);
            EXPECT_LT (angleDistance (brightestRayDegrees (knob.image, knob.centre, 100.0f), c.degrees), 3.0f)
                << "theme " << theme << ", value " << c.value;
        }
}

TEST (StaticKnob, PicturesTurnWithTheValue)
{
    for (int theme : { 1, 2, 4 })
    {
        const KnobRender start (theme, red, 0.0f, 0, false, false, false);
        for (float value : { 0.25f, 0.5f, 1.0f })
        {
            const KnobRender turned (theme, red, value, 0, false, false, false);
            EXPECT_LT (angleDistance (bestTurnDegrees (start.image, turned.image, start.centre, 100.0f), 270.0f * value), 3.0f)
                << "theme " << theme << ", value " << value;
        }
    }
}

TEST (StaticKnob, GlowsOnlyWhenLitAndFaintlyAtZeroWhenAsked)
{
    // Near the start of travel (-131 degrees) and well past the end of a half-way arc (+60).
    const auto isGlow = [] (juce::Colour c) { return c.getBlue() > c.getRed() + 12; };

    struct Case { bool lit; float value; bool glowAtZero; bool atStart; bool pastHalf; };
    const Case cases[] {
        { true, 0.0f, true, true, false },     // lit at zero with glowAtZero: the faint ring
        { true, 0.0f, false, false, false },
        { false, 0.0f, true, false, false },
        { false, 0.5f, false, false, false },
        { true, 0.5f, false, true, false },
        { true, 1.0f, false, true, true },
    };

    for (const auto& c : cases)
    {
        const KnobRender knob (0, blue, c.value, 0, c.lit, false, c.glowAtZero);
        const auto what = "lit " + std::to_string (c.lit) + " value " + std::to_string (c.value) + " glowAtZero "
                        + std::to_string (c.glowAtZero);
        EXPECT_EQ (isGlow (knob.glowAt (-131.0f)), c.atStart) << what;
        EXPECT_EQ (isGlow (knob.glowAt (60.0f)), c.pastHalf) << what;
    }

    const KnobRender faint (0, blue, 0.0f, 0, true, false, true);
    const KnobRender half (0, blue, 0.5f, 0, true, false, false);
    EXPECT_LT (faint.glowAt (-131.0f).getBlue() + 20, half.glowAt (-131.0f).getBlue())
        << "the glow at zero is the faint ring of a tiny amount, not a full one";
}

TEST (StaticKnob, DotsDarkenBesideLightKnobColours)
{
    const auto dark = overBlack (0xC785898C), light = overBlack (0xE6F1EEE8);
    struct Case { juce::uint32 colour; bool darkDots; };
    const Case cases[] {
        { 0xFFFFDF35, true },    // yellow
        { 0xFF25BD46, false },   // green
        { 0xFFBB252D, false },
        { 0xFF00C900, true },    // green 201
        { 0xFF00C800, false },   // green 200
        { 0xFFF1B500, true },    // red 241, green 181
        { 0xFFF0B500, false },   // red 240, green 181
        { 0xFFF1B400, false },   // red 241, green 180
    };

    for (const auto& c : cases)
    {
        const KnobRender knob (0, juce::Colour (c.colour), 0.5f, 11, false, true, false);
        const auto what = juce::Colour (c.colour).toDisplayString (true).toStdString();
        for (int i = 1; i < 11; ++i)
            expectNear (knob.dot (i, 11), c.darkDots ? dark : light, 3, what + " dot " + std::to_string (i));
        EXPECT_EQ (knob.dot (0, 11).getBrightness(), 0.0f) << "the first dot is skipped, " << what;
    }

    const KnobRender allDots (0, green, 0.5f, 11, false, false, false);
    expectNear (allDots.dot (0, 11), light, 3, "first dot drawn when not skipped");
}

//==============================================================================
namespace
{
// One panel at (20, 20) on black, at UI scale s.
struct PanelRender
{
    float s;
    juce::Rectangle<float> area;
    juce::Image image;

    explicit PanelRender (const VeltraneCompressorPanel::Values& values, float scale = 1.0f, int theme = 0)
        : s (scale), area (20.0f, 20.0f, 304.0f * scale, 525.0f * scale),
          image (blackImage ((int) (344 * scale) + 1, (int) (565 * scale) + 1))
    {
        juce::Graphics g (image);
        VeltraneCompressorPanel::draw (g, area, s, theme, values);
    }

    juce::Point<float> centre (Knob k) const { return VeltraneCompressorPanel::place (k, area, s).centre; }
    float radius (Knob k) const { return 0.5f * VeltraneCompressorPanel::place (k, area, s).diameter; }
    juce::Colour glowAt (Knob k, float degrees) const
    {
        return pixelAt (image, around (centre (k), degrees, radius (k) + 5.0f * s));
    }

    // Ink of ratio label i, without its dot.
    float ratioLabelInk (int i) const
    {
        const auto degrees = (float) i * 54.0f - 135.0f;
        const auto p = around (centre (Knob::ratio), degrees, 67.0f * s);
        return ink (image, { p.x - 22.0f * s, p.y - 8.0f * s, 44.0f * s, 16.0f * s },
                    around (centre (Knob::ratio), degrees, 49.0f * s), 4.0f * s);
    }
};

VeltraneCompressorPanel::Values litValues()
{
    VeltraneCompressorPanel::Values v;
    v.switches = { 1.0f, 1.0f, 0.0f, 0.5f };
    v.ratio = 0.0f;
    v.threshold = 0.5f;
    v.attack = 0.5f;
    v.release = 0.5f;
    v.makeup = 0.5f;
    return v;
}

VeltraneCompressorPanel::Values darkValues()
{
    auto v = litValues();
    v.switches.enabled = 0.0f;
    return v;
}
} // namespace

TEST (CompressorPanel, PaintedKnobsSitUnderTheirHitTargets)
{
    namespace layout = VeltraneEditorLayout;
    for (int index : { 0, 1 })
        for (float s : layout::uiScaleFactors)
        {
            const auto panel = layout::scaledFloat (layout::compressorPanels[(size_t) index], s);
            const auto c = layout::compressor (index);
            const std::pair<Knob, layout::DesignRect> targets[] {
                { Knob::ratio, c.ratio }, { Knob::makeup, c.makeup }, { Knob::threshold, c.threshold },
                { Knob::attack, c.attack }, { Knob::release, c.release } };

            for (const auto& [knob, rect] : targets)
            {
                const auto painted = VeltraneCompressorPanel::place (knob, panel, s).centre;
                const auto target = layout::scaled (rect, s).toFloat().getCentre();
                EXPECT_LT (painted.getDistanceFrom (target), 1.0f)
                    << "compressor " << index << " scale " << s << " knob " << (int) knob;
            }
        }
}

TEST (CompressorPanel, RatioKnobPointsAtItsRoundedChoice)
{
    struct Case { float raw; float degrees; };
    const Case cases[] { { 0.0f, -135.0f }, { 1.0f, -81.0f }, { 2.5f, -27.0f }, { 3.5f, 81.0f },
                         { 4.0f, 81.0f }, { 5.0f, 135.0f }, { 7.0f, 135.0f }, { -1.0f, -135.0f } };

    for (float s : { 0.5f, 1.0f })
        for (const auto& c : cases)
        {
            auto v = darkValues();
            v.ratio = c.raw;
            const PanelRender panel (v, s);
            const auto found = brightestRayDegrees (panel.image, panel.centre (Knob::ratio), panel.radius (Knob::ratio));
            EXPECT_LT (angleDistance (found, c.degrees), 4.0f) << "ratio " << c.raw << " scale " << s;
        }
}

TEST (CompressorPanel, RatioCaptionOfTheChoiceIsBrightAndLimitHasNone)
{
    // ink[k][i]: label i with ratio choice k.
    std::vector<std::vector<float>> inkOf;
    for (int k = 0; k < 6; ++k)
    {
        auto v = darkValues();
        v.ratio = (float) k;
        const PanelRender panel (v);
        inkOf.emplace_back();
        for (int i = 0; i < 5; ++i)
            inkOf.back().push_back (panel.ratioLabelInk (i));
    }

    for (int i = 0; i < 5; ++i)
    {
        EXPECT_GT (inkOf[0][(size_t) i], 0.0f) << "label " << i << " is drawn";
        for (int k = 0; k < 6; ++k)
        {
            if (k == i)
                continue;
            EXPECT_GT (inkOf[(size_t) i][(size_t) i], 1.8f * inkOf[(size_t) k][(size_t) i])
                << "label " << i << " chosen against choice " << k;
        }
        // "LIMIT" (choice 5) highlights no label: each looks as it does unchosen.
        const auto unchosen = inkOf[(size_t) (i == 0 ? 1 : 0)][(size_t) i];
        EXPECT_NEAR (inkOf[5][(size_t) i], unchosen, 0.05f * unchosen) << "label " << i << " at LIMIT";
    }
}

TEST (CompressorPanel, KnobsGlowOnlyWhileTheCompressorWorks)
{
    struct Case { const char* what; VeltraneCompressorSwitches switches; bool glow; };
    const Case cases[] {
        { "working", { 1.0f, 1.0f, 0.0f, 0.5f }, true },
        { "bypassed", { 1.0f, 1.0f, 1.0f, 0.5f }, false },
        { "threshold OFF", { 1.0f, 1.0f, 0.0f, 0.0f }, false },
        { "threshold just above OFF", { 1.0f, 1.0f, 0.0f, 0.0002f }, true },
        { "plug-in disabled", { 0.0f, 1.0f, 0.0f, 0.5f }, false },
        { "mix at 0", { 1.0f, 0.0f, 0.0f, 0.5f }, false },
    };

    for (const auto& c : cases)
    {
        auto v = litValues();
        v.switches = c.switches;
        const PanelRender panel (v);

        // Ratio 1:1 glows faintly near the start; the others are at half travel.
        const auto ratio = panel.glowAt (Knob::ratio, -131.0f);
        EXPECT_EQ (ratio.getBlue() > ratio.getRed() + 12, c.glow) << c.what << ": ratio";
        const auto threshold = panel.glowAt (Knob::threshold, -90.0f);
        EXPECT_EQ (threshold.getRed() > threshold.getGreen() + 25, c.glow) << c.what << ": threshold";
        const auto makeup = panel.glowAt (Knob::makeup, -90.0f);
        EXPECT_EQ (makeup.getRed() > makeup.getGreen() + 25, c.glow) << c.what << ": make-up";
        for (auto knob : { Knob::attack, Knob::release })
        {
            const auto timing = panel.glowAt (knob, -90.0f);
            EXPECT_EQ (timing.getGreen() > timing.getRed() + 25, c.glow) << c.what << ": timing " << (int) knob;
        }
    }
}

TEST (CompressorPanel, AutoMakeupDarkensTheMakeupGlowAndBrightensItsCaptions)
{
    const auto gainBox = [] (const PanelRender& p)
    {
        const auto c = p.centre (Knob::makeup);
        return juce::Rectangle<float> (c.x - 36.0f, c.y + 43.0f, 72.0f, 18.0f);
    };
    const auto autoBox = [] (const PanelRender& p)
    {
        const auto c = p.centre (Knob::makeup);
        return juce::Rectangle<float> (c.x - 27.0f, p.area.getY() + 21.0f, 60.0f, 16.0f);
    };

    auto manual = litValues();
    auto automatic = manual;
    automatic.autoMakeup = true;
    const PanelRender manualPanel (manual), autoPanel (automatic);
    const auto glow = [] (juce::Colour c) { return c.getRed() > c.getGreen() + 25; };
    EXPECT_TRUE (glow (manualPanel.glowAt (Knob::makeup, -90.0f)));
    EXPECT_FALSE (glow (autoPanel.glowAt (Knob::makeup, -90.0f)));
    EXPECT_TRUE (glow (autoPanel.glowAt (Knob::threshold, -90.0f))) << "only the make-up knob goes dark";

    auto manualDark = darkValues();
    auto autoDark = manualDark;
    autoDark.autoMakeup = true;
    const PanelRender off (manualDark), on (autoDark);
    for (const auto& box : { gainBox (off), autoBox (off) })
    {
        EXPECT_GT (ink (off.image, box), 10.0f);
        EXPECT_GT (ink (on.image, box), 1.25f * ink (off.image, box));
    }
}

TEST (CompressorPanel, TimingKnobsTurnYellowWithDarkDotsAtTheEndOfTravel)
{
    const auto dark = overBlack (0xC785898C), light = overBlack (0xE6F1EEE8);
    struct Case { float value; bool yellow; };
    const Case cases[] { { 0.5f, false }, { 0.998f, false }, { 0.999f, true }, { 1.0f, true } };

    for (bool isAttack : { true, false })
        for (const auto& c : cases)
        {
            const auto knob = isAttack ? Knob::attack : Knob::release;
            const auto what = std::string (isAttack ? "attack " : "release ") + std::to_string (c.value);

            auto dimmed = darkValues();
            (isAttack ? dimmed.attack : dimmed.release) = c.value;
            const PanelRender unlit (dimmed);
            for (int i = 1; i <= 10; ++i)
                expectNear (pixelAt (unlit.image, around (unlit.centre (knob), -135.0f + 27.0f * (float) i, 56.0f)),
                            c.yellow ? dark : light, 3, what + " dot " + std::to_string (i));

            auto working = litValues();
            (isAttack ? working.attack : working.release) = c.value;
            const PanelRender lit (working);
            const auto glow = lit.glowAt (knob, -90.0f);
            if (c.yellow)
            {
                EXPECT_GT (glow.getRed(), glow.getBlue() + 25) << what;
            }
            else
            {
                EXPECT_GT (glow.getGreen(), glow.getRed() + 25) << what;
            }
        }
}

TEST (CompressorPanel, ScaleCaptionsAndTitlesArePainted)
{
    const PanelRender panel (darkValues());
    const auto x = panel.area.getX(), y = panel.area.getY(), w = panel.area.getWidth();
    const auto first = around (panel.centre (Knob::threshold), -135.0f, 79.0f);
    const auto last = around (panel.centre (Knob::threshold), 135.0f, 79.0f);
    const auto fast = [&] (Knob k)
    {
        const auto c = panel.centre (k);
        return juce::Rectangle<float> (c.x - 39.6f - 22.0f, c.y + 39.6f - 7.0f, 44.0f, 14.0f);
    };

    struct Box { const char* text; juce::Rectangle<float> box; };
    const Box boxes[] {
        { "OFF", { first.x - 48.0f, first.y - 9.0f, 44.0f, 18.0f } },
        { "-40", { last.x + 5.0f, last.y - 9.0f, 48.0f, 18.0f } },
        { "FAST attack", fast (Knob::attack) },
        { "FAST release", fast (Knob::release) },
        { "RATIO", { x + 18.0f, y + 153.0f, 70.0f, 21.0f } },
        { "THRESHOLD", { x + 18.0f, y + 291.0f, w - 36.0f, 22.0f } },
        { "ATTACK", { x + 18.0f, y + 431.0f, 0.42f * w, 20.0f } },
        { "RELEASE", { x + 0.54f * w, y + 431.0f, 0.42f * w, 20.0f } },
    };

    for (const auto& b : boxes)
        EXPECT_GT (ink (panel.image, b.box), 15.0f) << b.text;

    // An empty stretch of the panel between the titles shows no text.
    EXPECT_LT (ink (panel.image, { x + 18.0f, y + 470.0f, w - 36.0f, 20.0f }), 3.0f);
}

TEST (CompressorPanel, BackgroundIsNearBlackWithTheThemeAccentRim)
{
    for (int theme = 0; theme < veltrane::seriesThemeCount; ++theme)
    {
        const PanelRender panel (darkValues(), 1.0f, theme);
        const auto inside = panel.image.getPixelAt (30, 300);
        EXPECT_LT (inside.getBrightness(), 0.04f) << "theme " << theme;

        // The 1.5 px rim straddles the left edge at x = 20; pixel 20 is three quarters covered.
        const auto fill = juce::Colour (0xFF040506);
        const auto expected = fill.overlaidWith (veltrane::seriesFaceplate (theme).accent.withMultipliedAlpha (0.75f));
        expectNear (panel.image.getPixelAt (20, 300), expected, 12, "rim, theme " + std::to_string (theme));
    }
}

TEST (CompressorPanel, PartialRepaintsMatchTheFullPicture)
{
    namespace layout = VeltraneEditorLayout;
    const auto values = litValues();

    for (int theme : { 0, 1, 5 })
        for (float s : { 0.5f, 1.0f })
        {
            const auto area = layout::scaledFloat (layout::compressorPanels[0], s);
            const auto size = layout::windowSizeForUiScaleIndex (s < 0.75f ? 0 : 2);
            juce::Image full (juce::Image::ARGB, size.x, size.y, true);
            {
                juce::Graphics g (full);
                VeltraneCompressorPanel::draw (g, area, s, theme, values);
            }

            // What the editor repaints when one knob moves, and a few small regions across the panel.
            const auto c = layout::compressor (0);
            std::vector<juce::Rectangle<int>> regions;
            for (auto rect : { c.threshold, c.attack, c.release, c.ratio, c.makeup })
                regions.push_back (layout::scaled (rect, s).expanded (layout::thresholdRepaintMargin));
            for (int k = 0; k < 12; ++k)
                regions.push_back (juce::Rectangle<int> (40, 40).withPosition (
                    (int) area.getX() + (k * 53) % (int) area.getWidth(), (int) area.getY() + (k * 97) % (int) area.getHeight()));

            for (const auto& region : regions)
            {
                juce::Image part (juce::Image::ARGB, size.x, size.y, true);
                {
                    juce::Graphics g (part);
                    g.reduceClipRegion (region);
                    VeltraneCompressorPanel::draw (g, area, s, theme, values);
                }

                // Clipped drawing may round a channel differently by a step or two; a knob or
                // caption left out differs by far more.
                int differing = 0;
                for (int y = region.getY(); y < region.getBottom(); ++y)
                    for (int x = region.getX(); x < region.getRight(); ++x)
                    {
                        const auto a = full.getPixelAt (x, y), b = part.getPixelAt (x, y);
                        differing += std::abs (a.getRed() - b.getRed()) > 6 || std::abs (a.getGreen() - b.getGreen()) > 6
                                     || std::abs (a.getBlue() - b.getBlue()) > 6 || std::abs (a.getAlpha() - b.getAlpha()) > 6;
                    }
                EXPECT_EQ (differing, 0) << "theme " << theme << " scale " << s << " region " << region.toString();
            }
        }
}

TEST (CompressorPanel, EmptyAreaDrawsNothing)
{
    for (auto area : { juce::Rectangle<float> (20, 20, 0, 525), juce::Rectangle<float> (20, 20, 304, 0) })
    {
        juce::Image image (juce::Image::ARGB, 344, 565, true);
        {
            juce::Graphics g (image);
            VeltraneCompressorPanel::draw (g, area, 1.0f, 0, litValues());
        }
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                ASSERT_EQ (image.getPixelAt (x, y).getAlpha(), 0) << area.toString() << " at " << x << ", " << y;
    }
}
