#include "LookAndFeelCanvas.h"
#include "lookandfeel/VeltraneKnobDrawing.h"
#include "lookandfeel/VeltraneSeriesFaceplate.h"

#include <gtest/gtest.h>

using namespace lafcanvas;

namespace
{
// A 120-pixel knob: scale 1, centre (60, 55.2), radius 37.8, glow ring at 42.8.
constexpr float centreX = 60.0f, centreY = 55.2f, knobRadius = 37.8f, ringRadius = 42.8f;

class KnobRendering : public ::testing::Test
{
protected:
    juce::Image paintKnob (double value, VeltraneKnobLook look = {}, juce::Colour fill = juce::Colour (0xFF2367EF))
    {
        auto knob = makeKnob (value, 120, fill);
        knob->setLook (look);
        return paint (*knob, lookAndFeel, juce::Colours::black);
    }

    static juce::Colour ring (const juce::Image& image, float degrees)
    {
        return pixelAt (image, centreX, centreY, ringRadius, degrees);
    }

    VeltraneLookAndFeel lookAndFeel;
};

VeltraneKnobLook role (VeltraneKnobRole r)
{
    VeltraneKnobLook look;
    look.role = r;
    return look;
}

VeltraneKnobLook dimmed()
{
    VeltraneKnobLook look;
    look.dimmed = true;
    return look;
}

VeltraneKnobLook mud()
{
    auto look = role (VeltraneKnobRole::drive);
    look.mudGlow = true;
    return look;
}
} // namespace

TEST_F (KnobRendering, HitTargetOnlyKnobPaintsNoPixel)
{
    auto knob = makeKnob (0.6);
    knob->setLook (role (VeltraneKnobRole::hitTarget));
    const auto image = paint (*knob, lookAndFeel);
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            ASSERT_EQ (image.getPixelAt (x, y).getAlpha(), 0) << x << ", " << y;
}

TEST_F (KnobRendering, GlowFollowsTheOffRulesOfEachRole)
{
    using R = VeltraneKnobRole;
    struct Case
    {
        const char* name;
        double value;
        VeltraneKnobLook look;
        std::vector<float> litAt, darkAt;  // ring angles in degrees
    };
    const Case cases[] = {
        { "plain ring at 70 %", 0.7, {}, { -120.0f, 0.0f, 40.0f }, { 110.0f } },
        { "high pass at 0.00005", 0.00005, role (R::highPass), {}, { -134.0f, -90.0f, 0.0f } },
        { "high pass at 0.01", 0.01, role (R::highPass), { -134.0f }, { -90.0f, 0.0f } },
        { "low pass at 0.25", 0.25, role (R::lowPass), { 120.0f, 0.0f, -45.0f }, { -110.0f } },
        { "low pass at 1.0", 1.0, role (R::lowPass), {}, { 120.0f, 0.0f, -120.0f } },
        { "dimmed", 0.7, dimmed(), {}, { -120.0f, 0.0f } },
        { "mix", 0.7, role (R::mix), {}, { -120.0f, 0.0f } },
        { "drive at 0.0", 0.0, role (R::drive), {}, { -134.0f } },
        { "drive at 0.00005", 0.00005, role (R::drive), {}, { -134.0f } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto image = paintKnob (c.value, c.look);
        for (auto angle : c.litAt)
            EXPECT_TRUE (isBlueGlow (ring (image, angle))) << "no glow at " << angle << ": " << ring (image, angle).toString();
        for (auto angle : c.darkAt)
            EXPECT_TRUE (isDark (ring (image, angle))) << "glow at " << angle << ": " << ring (image, angle).toString();
    }
}

TEST_F (KnobRendering, DriveGlowRunsFromYellowToRedWhateverTheFillColour)
{
    const auto full = paintKnob (1.0, role (VeltraneKnobRole::drive), juce::Colours::transparentBlack);
    const auto start = ring (full, -125.0f), end = ring (full, 125.0f);
    EXPECT_GT (start.getRed(), 120);
    EXPECT_GT (start.getGreen(), 0.6f * start.getRed()) << start.toString();
    EXPECT_GT (end.getRed(), 120);
    EXPECT_LT (end.getGreen(), 0.35f * end.getRed()) << end.toString();
    EXPECT_LT (start.getBlue(), start.getGreen() / 2);

    const auto half = paintKnob (0.5, role (VeltraneKnobRole::drive));
    EXPECT_FALSE (isDark (ring (half, -20.0f)));
    EXPECT_TRUE (isDark (ring (half, 60.0f)));

    // Without the drive role a transparent fill colour means no glow at all.
    EXPECT_TRUE (isDark (ring (paintKnob (1.0, {}, juce::Colours::transparentBlack), 0.0f)));

    const std::pair<float, int> segments[] = { { 0.004f, 1 }, { 0.5f, 48 }, { 1.0f, 96 } };
    for (auto [amount, count] : segments)
        EXPECT_EQ (veltrane::driveGlowSegments (amount), count) << amount;
}

TEST_F (KnobRendering, MudGlowShowsTheHalfArcOfItsAmountAndAYellowValueArc)
{
    const auto isYellow = [] (juce::Colour c) { return c.getRed() > 120 && c.getGreen() > 0.6f * c.getRed() && c.getBlue() < c.getGreen() / 2; };
    const auto isRed = [] (juce::Colour c) { return c.getRed() > 80 && c.getGreen() < 0.4f * c.getRed() && c.getBlue() < 0.5f * c.getRed(); };
    const auto isBlue = [] (juce::Colour c) { return c.getBlue() > 80 && c.getBlue() > c.getRed() + 40; };

    const auto low = paintKnob (0.3, mud());
    EXPECT_TRUE (isYellow (ring (low, -100.0f))) << ring (low, -100.0f).toString();
    EXPECT_TRUE (isRed (ring (low, -25.0f))) << ring (low, -25.0f).toString();
    EXPECT_TRUE (isDark (ring (low, 70.0f)));

    const auto high = paintKnob (0.8, mud());
    EXPECT_TRUE (isYellow (ring (high, 40.0f))) << ring (high, 40.0f).toString();
    EXPECT_TRUE (isBlue (ring (high, 115.0f))) << ring (high, 115.0f).toString();
    EXPECT_TRUE (isDark (ring (high, -70.0f)));
}

TEST_F (KnobRendering, VintageWearIsStableForOneKnobAndDiffersBetweenPositions)
{
    const auto& vintage = veltrane::seriesFaceplate (5);
    const auto drawAt = [&] (float cx, float cy)
    {
        juce::Image image (juce::Image::ARGB, 400, 200, true);
        juce::Graphics g (image);
        veltrane::drawRotaryFace (g, cx, cy, 50.0f, 0.3f, 1.0f, vintage);
        return image.getClippedImage ({ juce::roundToInt (cx) - 52, juce::roundToInt (cy) - 52, 104, 104 }).createCopy();
    };
    const auto differs = [] (const juce::Image& a, const juce::Image& b)
    {
        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                    return true;
        return false;
    };
    const auto first = drawAt (100.0f, 100.0f);
    EXPECT_FALSE (differs (first, drawAt (100.0f, 100.0f)));
    EXPECT_TRUE (differs (first, drawAt (300.0f, 100.0f)));

    lookAndFeel.seriesThemeIndex = 5;
    EXPECT_FALSE (differs (paintKnob (0.4), paintKnob (0.4)));
}

TEST_F (KnobRendering, OnlyTheVintageFaceHasTheBrassInlay)
{
    // At 0.8 of the cap radius the vintage knob shows its brass ring; the others their dark cap.
    for (int theme : { 0, 3, 5 })
    {
        SCOPED_TRACE (theme);
        juce::Image image (juce::Image::ARGB, 120, 120, true);
        juce::Graphics g (image);
        veltrane::drawRotaryFace (g, 60.0f, 60.0f, 50.0f, 0.0f, 1.0f, veltrane::seriesFaceplate (theme));
        const auto r2 = 50.0f - 2.6f;
        const auto inlay = pixelAt (image, 60.0f, 60.0f, 0.8f * r2, -60.0f);
        if (theme == 5)
            EXPECT_GT (inlay.getRed(), inlay.getBlue() + 40) << inlay.toString();
        else
            EXPECT_LT (inlay.getBrightness(), 0.2f) << inlay.toString();
    }
}

TEST_F (KnobRendering, ProceduralMarkerPointsAlongTheKnobAngle)
{
    for (int theme : { 0, 3, 5 })
    {
        SCOPED_TRACE (theme);
        lookAndFeel.seriesThemeIndex = theme;
        const auto up = paintKnob (0.5), lowerRight = paintKnob (1.0);
        const auto end = pointerDegrees (1.0);
        EXPECT_GT (pixelAt (up, centreX, centreY, 0.6f * knobRadius, 0.0f).getBrightness(), 0.75f);
        EXPECT_LT (pixelAt (up, centreX, centreY, 0.6f * knobRadius, end).getBrightness(), 0.45f);
        EXPECT_GT (pixelAt (lowerRight, centreX, centreY, 0.6f * knobRadius, end).getBrightness(), 0.75f);
    }
}

TEST_F (KnobRendering, KnobPicturesTurnTheirOwnMarkToThePointerAngle)
{
    // A 240-pixel knob: centre (120, 110.4), radius 75.6.
    const float cx = 120.0f, cy = 110.4f, r = 75.6f;
    const auto paintLarge = [&] (int theme, double value)
    {
        lookAndFeel.seriesThemeIndex = theme;
        auto knob = makeKnob (value, 240);
        return paint (*knob, lookAndFeel, juce::Colours::black);
    };
    for (double value : { 0.5, 0.0, 0.8 })
    {
        SCOPED_TRACE (value);
        const auto pointer = pointerDegrees (value);
        const auto green = paintLarge (4, value);
        EXPECT_GT (pixelAt (green, cx, cy, 0.38f * r, pointer).getBrightness(), 0.7f);
        EXPECT_LT (pixelAt (green, cx, cy, 0.38f * r, pointer + 180.0f).getBrightness(), 0.4f);

        const auto silver = paintLarge (2, value);
        EXPECT_LT (pixelAt (silver, cx, cy, 0.38f * r, pointer).getBrightness(), 0.25f);
        EXPECT_GT (pixelAt (silver, cx, cy, 0.38f * r, pointer + 180.0f).getBrightness(), 0.25f);

        const auto dovi = paintLarge (1, value);
        EXPECT_GT (pixelAt (dovi, cx, cy, 0.77f * r, pointer).getBrightness(), 0.85f);
        EXPECT_GT (pixelAt (dovi, cx, cy, 0.55f * r, pointer).getBrightness(), 0.75f);
        EXPECT_LT (pixelAt (dovi, cx, cy, 0.77f * r, pointer + 90.0f).getBrightness(), 0.3f);
    }
}

TEST_F (KnobRendering, ThemeIndicesOutsideTheTableDrawTheClampedProceduralKnob)
{
    const auto imageOf = [&] (int theme)
    {
        lookAndFeel.seriesThemeIndex = theme;
        return paintKnob (0.35);
    };
    const auto same = [] (const juce::Image& a, const juce::Image& b)
    {
        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                    return false;
        return true;
    };
    EXPECT_TRUE (same (imageOf (7), imageOf (5))) << "above the table: True Vintage";
    EXPECT_TRUE (same (imageOf (-2), imageOf (0))) << "below the table: The Mardell";
    EXPECT_FALSE (same (imageOf (3), imageOf (0))) << "Smooth Black has its own colours";
}
