#include "LookAndFeelCanvas.h"
#include "lookandfeel/VeltraneButton.h"
#include "lookandfeel/VeltraneButtonDrawing.h"

#include <gtest/gtest.h>

namespace
{
class ButtonRendering : public ::testing::Test
{
protected:
    std::unique_ptr<VeltraneButton> makeButton (const juce::String& text, VeltraneButtonRole role, bool on,
                                                int w = 150, int h = 48)
    {
        auto b = std::make_unique<VeltraneButton> (text, role);
        b->setToggleState (on, juce::dontSendNotification);
        b->setSize (w, h);
        return b;
    }

    juce::Image paintButton (VeltraneButton& b, int theme = 0)
    {
        lookAndFeel.seriesThemeIndex = theme;
        return lafcanvas::paint (b, lookAndFeel, juce::Colours::black);
    }

    static void setLook (VeltraneButton& b, bool dimmed, bool ready = false)
    {
        auto look = b.look();
        look.dimmed = dimmed;
        look.ready = ready;
        b.setLook (look);
    }

    static bool isRed (juce::Colour c) { return c.getRed() > 110 && c.getGreen() < c.getRed() / 2 && c.getBlue() < c.getRed() / 2; }
    static bool isGreen (juce::Colour c) { return c.getGreen() > 90 && c.getRed() < c.getGreen() / 2; }

    VeltraneLookAndFeel lookAndFeel;
};
using R = VeltraneButtonRole;
} // namespace

TEST_F (ButtonRendering, KindsAreToldApartByRoleAndState)
{
    using K = veltrane::ButtonKind;
    struct Case { const char* text; R role; bool on; bool ready; K kind; };
    const Case cases[] = {
        { "", R::sidechain, false, false, K::led },
        { "", R::autoMakeup, true, false, K::led },
        { "MEASURE", R::autoGainMeasure, true, false, K::autoGainPill },
        { "MEASURE", R::autoGainMeasure, false, false, K::plain },
        { "ENGAGE", R::autoGainEngage, false, true, K::autoGainPill },
        { "ENGAGE", R::autoGainEngage, false, false, K::plain },
        { "A", R::settingSlot, false, false, K::slot },
        { "BYPASS A", R::compressorBypass, true, false, K::compressorBypass },
        { "ON", R::power, true, false, K::switchKey },
        { "OFF", R::power, false, false, K::switchKey },
        { "OFF", R::plain, false, false, K::plain },   // the text decides nothing
        { "ON", R::settingSlot, true, false, K::slot },
        { "BYPASS", R::globalBypass, false, false, K::plain },
        { "COPY", R::plain, false, false, K::plain },
    };
    for (const auto& c : cases)
    {
        auto b = makeButton (c.text, c.role, c.on);
        setLook (*b, false, c.ready);
        EXPECT_EQ (veltrane::buttonKindOf (*b, b->look()), c.kind) << (int) c.role << " " << c.text;
    }

    auto dimmedMeasure = makeButton ("MEASURE", R::autoGainMeasure, true);
    setLook (*dimmedMeasure, true);
    EXPECT_EQ (veltrane::buttonKindOf (*dimmedMeasure, dimmedMeasure->look()), K::plain);

    juce::TextButton other ("ON");
    EXPECT_EQ (veltrane::lookOf (other).role, R::plain) << "a button without a look draws plain";
}

TEST_F (ButtonRendering, SidechainLedLightsRedWithAHaloAndGreysWhenBypassed)
{
    // 40 x 40: lamp of diameter 28.12 centred at (20, 20).
    auto led = makeButton ("", R::sidechain, true, 40, 40);
    const auto lit = paintButton (*led);
    EXPECT_TRUE (isRed (lit.getPixelAt (20, 20))) << lit.getPixelAt (20, 20).toString();
    EXPECT_TRUE (isRed (lit.getPixelAt (20, 20 + 12)));
    const auto halo = lit.getPixelAt (2, 20);
    EXPECT_GT (halo.getRed(), 40) << halo.toString();
    EXPECT_GT (halo.getRed(), 3 * halo.getGreen());

    setLook (*led, true);
    const auto bypassed = paintButton (*led);
    EXPECT_LT (bypassed.getPixelAt (20, 20).getRed(), 40);
    EXPECT_LT (bypassed.getPixelAt (2, 20).getRed(), 10);

    setLook (*led, false);
    led->setToggleState (false, juce::dontSendNotification);
    EXPECT_LT (paintButton (*led).getPixelAt (20, 20).getRed(), 40);
}

TEST_F (ButtonRendering, AutoGainPillsShowRedWhileReadyOrMeasuringAndGreenWhenEngaged)
{
    auto engage = makeButton ("ENGAGE", R::autoGainEngage, false);
    setLook (*engage, false, true);
    const auto ready = paintButton (*engage).getPixelAt (75, 3);
    EXPECT_TRUE (isRed (ready)) << ready.toString();

    engage->setToggleState (true, juce::dontSendNotification);
    const auto engaged = paintButton (*engage).getPixelAt (75, 3);
    EXPECT_TRUE (isGreen (engaged)) << engaged.toString();

    auto measure = makeButton ("MEASURE", R::autoGainMeasure, true);
    const auto measuring = paintButton (*measure).getPixelAt (75, 3);
    EXPECT_TRUE (isRed (measuring)) << measuring.toString();
    EXPECT_LT (measuring.getRed(), ready.getRed()) << "measuring pill is fainter (alpha 0x8F against 0xD6)";

    measure->setToggleState (false, juce::dontSendNotification);
    EXPECT_FALSE (isRed (paintButton (*measure).getPixelAt (75, 3)));
}

TEST_F (ButtonRendering, SlotAndSwitchKeysTakeTheThemesColours)
{
    struct Case { const char* text; R role; bool on; int theme; int w, h; const char* key; juce::uint32 text_; };
    const Case cases[] = {
        { "B", R::settingSlot, true, 3, 60, 44, "white", 0xFF111315 },
        { "B", R::settingSlot, true, 0, 60, 44, "red", 0xFFF1EEE8 },
        { "B", R::settingSlot, false, 3, 60, 44, "dark", 0xFFF1EEE8 },
        { "ON", R::power, true, 0, 82, 78, "red", 0xFFF1EEE8 },
        { "ON", R::power, true, 2, 82, 78, "white", 0xFF111315 },
        { "OFF", R::power, false, 0, 82, 78, "dark", 0xFFF1EEE8 },
        { "OFF", R::power, false, 4, 82, 78, "dark", 0xFFF1EEE8 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String ((int) c.role) + " " + c.text + " theme " + juce::String (c.theme));
        auto b = makeButton (c.text, c.role, c.on, c.w, c.h);
        // A point on the key clear of the centred text.
        const auto key = paintButton (*b, c.theme).getPixelAt (9, c.h / 2);
        if (juce::String (c.key) == "white")
            EXPECT_GT (key.getBrightness(), 0.78f) << key.toString();
        else if (juce::String (c.key) == "red")
            EXPECT_TRUE (isRed (key)) << key.toString();
        else
            EXPECT_LT (key.getBrightness(), 0.12f) << key.toString();
        EXPECT_EQ (veltrane::buttonTextColour (*b, b->look(), c.theme).getARGB(), c.text_);
    }
}

TEST_F (ButtonRendering, PlainAndBypassButtonsDrawDarkFaces)
{
    auto plain = makeButton ("COPY", R::plain, false);
    const auto face = paintButton (*plain).getPixelAt (20, 24);
    EXPECT_LT (face.getBrightness(), 0.12f) << face.toString();
    EXPECT_GT (face.getAlpha(), 250);

    auto bypass = makeButton ("BYPASS A", R::compressorBypass, true);
    EXPECT_LT (paintButton (*bypass).getPixelAt (20, 24).getBrightness(), 0.1f);
}

TEST_F (ButtonRendering, TextColoursFollowStateAndTheBlinkOfACompressorBypass)
{
    auto bypass = makeButton ("BYPASS A", R::compressorBypass, true);
    for (const float blink : { 0.35f, 0.675f, 1.0f })
    {
        auto look = bypass->look();
        look.blink = blink;
        bypass->setLook (look);
        const auto c = veltrane::buttonTextColour (*bypass, bypass->look(), 0);
        EXPECT_EQ (c.withAlpha ((juce::uint8) 255).getARGB(), 0xFFFF3038u);
        EXPECT_NEAR (c.getFloatAlpha(), blink, 0.01f);
    }
    setLook (*bypass, true);
    EXPECT_EQ (veltrane::buttonTextColour (*bypass, bypass->look(), 0).getARGB(), 0xFFF1EEE8u);
    bypass->setToggleState (false, juce::dontSendNotification);
    EXPECT_EQ (veltrane::buttonTextColour (*bypass, bypass->look(), 0).getARGB(), 0xFF777A7Du);

    // The global bypass is toggled on while the strip is off: lit, even though the strip's
    // controls are dimmed then.
    auto global = makeButton ("BYPASS", R::globalBypass, false);
    EXPECT_EQ (veltrane::buttonTextColour (*global, global->look(), 3).getARGB(), 0xFFF1EEE8u);
    global->setToggleState (true, juce::dontSendNotification);
    auto dimmedLook = global->look();
    dimmedLook.dimmed = true;
    global->setLook (dimmedLook);
    EXPECT_EQ (veltrane::buttonTextColour (*global, global->look(), 3).getARGB(), 0xFFFFE4E5u);
}

TEST_F (ButtonRendering, TextFontScalesWithHeightWithinItsLimits)
{
    struct Case { const char* text; R role; int h; float height; float kerning; };
    const Case cases[] = {
        { "MEASURE", R::autoGainMeasure, 40, 16.8f, -0.012f },
        { "ON", R::power, 78, 23.4f, 0.0f },
        { "S S L 4 K", R::driveMode, 40, 19.2f, 0.025f },
        { "M E A S U R E", R::plain, 40, 16.8f, 0.0f },
        { "L A - 3 A", R::plain, 40, 15.6f, 0.0f },
        { "COPY", R::plain, 20, 11.0f, 0.0f },
        { "COPY", R::plain, 100, 24.0f, 0.0f },
        { "", R::autoMakeup, 40, 13.6f, -0.012f },
    };
    for (const auto& c : cases)
    {
        auto b = makeButton (c.text, c.role, false, 100, c.h);
        const auto font = veltrane::buttonTextFont (*b, b->look());
        EXPECT_NEAR (font.getHeight(), c.height, 0.01f) << c.text;
        EXPECT_FLOAT_EQ (font.getExtraKerningFactor(), c.kerning) << c.text;
        EXPECT_TRUE (font.isBold());
    }
}

TEST_F (ButtonRendering, ZeroSizedButtonsDrawNothing)
{
    auto b = makeButton ("COPY", R::plain, true, 0, 0);
    juce::Image canvas (juce::Image::ARGB, 10, 10, true);
    juce::Graphics g (canvas);
    lookAndFeel.drawButtonBackground (g, *b, juce::Colours::red, true, true);
    lookAndFeel.drawButtonText (g, *b, true, true);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            EXPECT_LT (canvas.getPixelAt (x, y).getAlpha(), 40) << x << ", " << y;
}
