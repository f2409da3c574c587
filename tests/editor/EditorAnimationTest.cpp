#include "EditorFixture.h"

#include "processor/parameters/VeltraneParameterIds.h"

#include <cmath>


namespace ids = VeltraneParameterIds;

namespace
{

bool dimmed (const VeltraneButton& b)
{
    return b.look().dimmed;
}

bool dimmed (const VeltraneKnob& k)
{
    return k.look().dimmed;
}

// Paints the editor once into an image, as the host's window would.
void paintOnce (juce::Component& editor)
{
    juce::Image image (juce::Image::ARGB, editor.getWidth(), editor.getHeight(), true);
    juce::Graphics g (image);
    editor.paintEntireComponent (g, true);
}

class EditorAnimation : public EditorFixture
{
protected:
    // Opens the editor, lets the first tick settle and paints once, so that the
    // background is cached.
    void openWithBackgroundCached()
    {
        open();
        editor->timerCallback();
        paintOnce (*editor);
        ASSERT_TRUE (editor->backgroundCache().isKept());
    }
};
} // namespace

TEST_F (EditorAnimation, ButtonsDimWhenPowerIsOffOrMixIsAtZero)
{
    struct Case { float enabled, mix; bool buttonsDimmed, slotsDimmed, knobsDimmed; };
    const Case cases[] = {
        { 1.0f, 100.0f, false, false, false },
        { 1.0f, 0.0f, true, false, true },
        { 0.0f, 100.0f, true, true, true },
        { 1.0f, 0.1f, false, false, false },
    };

    open();
    for (const auto& c : cases)
    {
        set (ids::enabled, c.enabled);
        set (ids::mix, c.mix);
        editor->timerCallback();

        EXPECT_EQ (dimmed (button ("power")), c.buttonsDimmed) << c.enabled << " " << c.mix;
        EXPECT_EQ (dimmed (button ("globalBypass")), c.buttonsDimmed);
        EXPECT_EQ (dimmed (button ("compressorAutoMakeup", 1)), c.buttonsDimmed);
        EXPECT_EQ (dimmed (button ("autoGainEngage")), c.buttonsDimmed);
        EXPECT_EQ (dimmed (slotButton (0)), c.slotsDimmed);
        EXPECT_EQ (dimmed (slotButton (2)), c.slotsDimmed);
        EXPECT_EQ (dimmed (knob (VeltraneParameterIds::inputDrive)), c.knobsDimmed);
        EXPECT_EQ (dimmed (knob (VeltraneParameterIds::mix)), c.knobsDimmed);
        EXPECT_EQ (button ("power").getButtonText(), c.enabled >= 0.5f ? "ON" : "OFF");
    }
}

TEST_F (EditorAnimation, CompressorSwitchesKeepTheBackgroundAndMoveTheBypassButton)
{
    openWithBackgroundCached();

    set (ids::compressorAThreshold, 0.4f);
    editor->timerCallback();
    EXPECT_TRUE (editor->backgroundCache().isKept()) << "the background does not depend on the compressors";

    set (ids::compressorABypassed, 1.0f);
    editor->timerCallback();
    EXPECT_TRUE (button ("compressorBypass", 0).getToggleState()) << "the bypass button follows its parameter";
    EXPECT_TRUE (editor->backgroundCache().isKept());
}

TEST_F (EditorAnimation, AnEngagedCompressorBypassPulsesByTheClock)
{
    open();
    set (ids::compressorABypassed, 1.0f);

    // A sine over 1800 ms between 0.35 and 1, kept to the 256 steps of a colour's alpha.
    const std::pair<juce::uint32, float> pulse[] = { { 3600u, 0.675f }, { 4050u, 1.0f }, { 4950u, 0.35f }, { 5400u, 0.675f } };
    for (auto [millis, brightness] : pulse)
    {
        now = millis;
        editor->timerCallback();
        const auto blink = button ("compressorBypass", 0).look().blink;
        EXPECT_NEAR (blink, brightness, 0.5f / 255.0f + 1.0e-6f) << millis;
        EXPECT_FLOAT_EQ (blink * 255.0f, std::round (blink * 255.0f)) << millis;
        EXPECT_FLOAT_EQ (button ("compressorBypass", 1).look().blink, 1.0f) << "B is not bypassed";
    }

    set (ids::enabled, 0.0f);
    editor->timerCallback();
    EXPECT_FLOAT_EQ (button ("compressorBypass", 0).look().blink, 1.0f) << "no pulse while the chain is off";
}

TEST_F (EditorAnimation, MovingAFaderCancelsAutoGain)
{
    open();
    editor->timerCallback();

    processor.published().autoGain.measuring.store (true);
    processor.requests().autoGain.command.store (0);
    editor->timerCallback();
    EXPECT_EQ (processor.requests().autoGain.command.load(), 0) << "no move, no cancel";

    set (ids::outputGain, -0.1f);
    editor->timerCallback();
    EXPECT_EQ (processor.requests().autoGain.command.load(), 2);
    EXPECT_FLOAT_EQ (editor->autoGainControl().faderWatch().lastOutputValue(), -0.1f);

    processor.published().autoGain.measuring.store (false);
    processor.published().autoGain.engaged.store (true);
    processor.requests().autoGain.command.store (0);
    set (ids::inputGain, -3.0f);
    editor->timerCallback();
    EXPECT_EQ (processor.requests().autoGain.command.load(), 2);
    EXPECT_FALSE (processor.published().autoGain.engaged.load());

    processor.requests().autoGain.command.store (0);
    set (ids::inputGain, -4.0f);
    editor->timerCallback();
    EXPECT_EQ (processor.requests().autoGain.command.load(), 0) << "nothing to cancel";
}

TEST_F (EditorAnimation, MeasureTextAndEngageStateFollowAutoGain)
{
    open();

    struct Case { bool measuring, ready, engaged; float progress; const char* text; bool engageEnabled, readyProperty; };
    const Case cases[] = {
        { false, false, false, 0.0f, "MEASURE", false, false },
        { true, false, false, 0.42f, "MEASURE  42%", false, false },
        { false, true, false, 1.0f, "MEASURE", true, true },
        { false, true, true, 1.0f, "MEASURE", true, false },
    };

    for (const auto& c : cases)
    {
        processor.published().autoGain.measuring.store (c.measuring);
        processor.published().autoGain.ready.store (c.ready);
        processor.published().autoGain.engaged.store (c.engaged);
        processor.published().autoGain.progress.store (c.progress);
        editor->timerCallback();

        EXPECT_EQ (button ("autoGainMeasure").getButtonText(), c.text);
        EXPECT_EQ (button ("autoGainEngage").isEnabled(), c.engageEnabled) << c.text << c.ready << c.engaged;
        EXPECT_EQ (button ("autoGainEngage").look().ready, c.readyProperty);
        EXPECT_EQ (button ("autoGainEngage").getToggleState(), c.engaged);
        EXPECT_EQ (button ("autoGainMeasure").getToggleState(), c.measuring) << "lit on the first tick of a measurement, off after";
    }
}

TEST_F (EditorAnimation, EngageMovesTheOutputFaderAndDisengageRestoresIt)
{
    open();
    set (ids::outputGain, -6.0f);
    processor.published().autoGain.ready.store (true);
    processor.published().autoGain.offsetDb.store (30.0f);   // beyond the fader's top

    button ("autoGainEngage").setEnabled (true);
    button ("autoGainEngage").triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_FLOAT_EQ (processor.parameters.getRawParameterValue (ids::outputGain)->load(), 12.0f);
    EXPECT_EQ (processor.requests().autoGain.command.load(), 3);

    processor.published().autoGain.engaged.store (true);
    editor->timerCallback();
    EXPECT_EQ (processor.requests().autoGain.command.load(), 3) << "the editor's own fader move is not a cancel";

    button ("autoGainEngage").triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_FLOAT_EQ (processor.parameters.getRawParameterValue (ids::outputGain)->load(), -6.0f);
    EXPECT_EQ (processor.requests().autoGain.command.load(), 2);
    EXPECT_FALSE (processor.published().autoGain.engaged.load());
}

TEST_F (EditorAnimation, MeasureClickStartsOnlyWhilePowered)
{
    open();
    for (const bool enabled : { false, true })
    {
        set (ids::enabled, enabled ? 1.0f : 0.0f);
        processor.requests().autoGain.command.store (0);
        button ("autoGainMeasure").triggerClick();
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
        EXPECT_EQ (processor.requests().autoGain.command.load(), enabled ? 1 : 0);
    }
}

TEST_F (EditorAnimation, SlowLoudnessTextsUpdateTwiceASecondAndPeaksEveryTick)
{
    open();
    processor.published().shortTermLufs.store (-14.2f);
    processor.published().maxSamplePeakDb.store (-1.0f);
    editor->timerCallback();
    EXPECT_EQ (editor->displayState().loudness.texts[0], "-14.2");
    EXPECT_EQ (editor->displayState().loudness.texts[2], "--");
    EXPECT_EQ (editor->displayState().loudness.texts[4], "-1.0");

    processor.published().shortTermLufs.store (-10.0f);
    processor.published().maxSamplePeakDb.store (0.5f);
    editor->timerCallback();
    EXPECT_EQ (editor->displayState().loudness.texts[0], "-14.2") << "held until 500 ms have passed";
    EXPECT_EQ (editor->displayState().loudness.texts[4], "0.5");

    now += 499;
    editor->timerCallback();
    EXPECT_EQ (editor->displayState().loudness.texts[0], "-14.2");

    now += 1;
    editor->timerCallback();
    EXPECT_EQ (editor->displayState().loudness.texts[0], "-10.0");
}

TEST_F (EditorAnimation, DriveCharacterTextAndMudGlow)
{
    open();
    struct Case { float driveType, drive; const char* name; bool mud; };
    const Case cases[] = {
        { 2.0f, 30.0f, "MUD SLIDE", true },
        { 2.0f, 0.0f, "MUD SLIDE", false },
        { 3.0f, 30.0f, "FRESH BREEZE", false },
        { 0.0f, 30.0f, "OH YEAH...", false },
    };

    for (const auto& c : cases)
    {
        set (ids::driveType, c.driveType);
        set (ids::inputDrive, c.drive);
        editor->timerCallback();
        EXPECT_EQ (button ("driveMode").getButtonText(), c.name);
        EXPECT_EQ (knob (VeltraneParameterIds::inputDrive).look().mudGlow, c.mud) << c.name << c.drive;
    }
}

TEST_F (EditorAnimation, AutoMakeupToggleDisablesTheMakeupKnob)
{
    openWithBackgroundCached();

    set (ids::compressorAAutoMakeup, 1.0f);
    editor->timerCallback();
    EXPECT_FALSE (knob (veltraneCompressorParameterIds[0].makeup).isEnabled());
    EXPECT_TRUE (knob (veltraneCompressorParameterIds[1].makeup).isEnabled());
    EXPECT_TRUE (editor->backgroundCache().isKept());
}

TEST_F (EditorAnimation, FaderLabelsFollowTheFaders)
{
    open();
    set (ids::inputGain, -12.5f);
    editor->timerCallback();
    EXPECT_EQ (label ("inputLevel").getText(), "-12.5 dB");
    set (ids::inputGain, -96.0f);
    editor->timerCallback();
    EXPECT_EQ (label ("inputLevel").getText(), juce::String::fromUTF8 ("-\xe2\x88\x9e dB"));
}
