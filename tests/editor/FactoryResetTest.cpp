/*
 * Tests the factory reset started by a shift click on power. The helper changeEverything first
 * moves every parameter, the theme, scale, preset, setting slots, auto-gain and loudness display
 * away from their start. The tests then check that the reset restores each default, fills all
 * three slots with factory settings, keeps the last preset highlighted and writes one gesture per
 * parameter in the order of ids::all. A plain click on power must only switch the strip off.
 */
#include "EditorFixture.h"
#include "EditorMouse.h"
#include "GestureRecorder.h"

#include "processor/parameters/VeltraneParameterIds.h"

namespace ids = VeltraneParameterIds;

namespace
{
class FactoryReset : public EditorFixture
{
protected:
    float raw (const char* id) { return processor.parameters.getRawParameterValue (id)->load(); }

    // Moves every parameter away from its default, and the editor away from its start.
    void changeEverything()
    {
        for (auto* parameter : processor.getParameters())
        {
            const auto d = parameter->getDefaultValue();
            // Moves each parameter to the normalised end farther from its default. A default of
            // exactly 0.5 goes to 1, so every parameter ends up differing from its default.
            parameter->setValueNotifyingHost (d > 0.5f ? 0.0f : 1.0f);
        }

        editor->chooseSeriesTheme (4);
        editor->applyUiScaleIndex (2);
        editor->selectFactoryPreset (5);
        // Copies a setting, then chooses slot 2, so that the clipboard is not empty and the active
        // slot is not the first.
        EditorMouse::click (button ("settingsCopy"));
        EditorMouse::click (slotButton (2));
        processor.requests().autoGain.targetDb.store (-6.0f);
        processor.published().autoGain.engaged.store (true);
        processor.published().autoGain.ready.store (true);
        processor.published().shortTermLufs.store (-14.0f);
        // The update picks up the published loudness. The assertions confirm that this setup took
        // effect before the reset is tested.
        editor->timerCallback();
        ASSERT_EQ (editor->displayState().loudness.texts[0], "-14.0");
        ASSERT_TRUE (button ("autoGainEngage").isEnabled());
    }
};
} // namespace

TEST_F (FactoryReset, ShiftClickOnPowerRestoresEveryDefault)
{
    open();
    changeEverything();
    logo().mouseUp (EditorMouse::eventAt (logo(), { 5, 5 }, 100));
    ASSERT_TRUE (selectorShowing());

    // The true flag makes this the shift click that the test's name refers to.
    EditorMouse::click (button ("power"), true);

    for (auto* parameter : processor.getParameters())
        EXPECT_FLOAT_EQ (parameter->getValue(), parameter->getDefaultValue()) << parameter->getName (40);

    const auto& state = processor.parameters.state;
    // Scale index 1, theme 0 and a target of -18 dB must all be written back to the state.
    EXPECT_EQ ((int) state.getProperty ("veltraneUiScaleIndex"), 1);
    EXPECT_EQ ((int) state.getProperty ("veltraneSeriesThemeIndex"), 0);
    EXPECT_DOUBLE_EQ ((double) state.getProperty ("autoGainTargetDb"), -18.0);
    EXPECT_EQ (themeIndex(), 0);
    EXPECT_EQ (editor->seriesTheme(), 0);

    EXPECT_FLOAT_EQ (processor.requests().autoGain.targetDb.load(), -18.0f);
    EXPECT_FALSE (processor.published().autoGain.engaged.load());
    EXPECT_EQ (processor.requests().autoGain.command.load(), 2);
    EXPECT_TRUE (processor.requests().resetRequested.load());

    // 1596 by 935 is the size for scale index 1. The cached background must also be dropped.
    EXPECT_EQ (editor->getWidth(), 1596);
    EXPECT_EQ (editor->getHeight(), 935);
    EXPECT_FALSE (selectorShowing());
    EXPECT_FALSE (editor->backgroundCache().isKept());

    // The first slot becomes active again and the clipboard is cleared, so Paste is disabled.
    EXPECT_EQ (editor->settingSlots().active, 0);
    EXPECT_TRUE (slotButton (0).getToggleState());
    EXPECT_FALSE (slotButton (1).getToggleState());
    EXPECT_FALSE (slotButton (2).getToggleState());
    EXPECT_TRUE (editor->settingSlots().clipboard.empty());
    EXPECT_TRUE (button ("settingsCopy").isEnabled());
    EXPECT_FALSE (button ("settingsPaste").isEnabled());
    EXPECT_EQ (presetLabelText(), "- DEFAULT -");

    EXPECT_TRUE (button ("power").getToggleState());
    EXPECT_FALSE (button ("globalBypass").getToggleState()) << "BYPASS is dark while the strip is on";
    for (size_t i = 0; i < 2; ++i)
    {
        EXPECT_FALSE (button ("compressorBypass", i).getToggleState());
        EXPECT_FALSE (button ("filterSidechain", i).getToggleState());
        EXPECT_FALSE (button ("compressorAutoMakeup", i).getToggleState());
        EXPECT_TRUE (knob (veltraneCompressorParameterIds[i].makeup).isEnabled());
    }
    EXPECT_EQ (button ("autoGainTarget").getButtonText(), "-18 dBu");
    EXPECT_FALSE (button ("autoGainMeasure").getToggleState());
    EXPECT_FALSE (button ("autoGainEngage").getToggleState());
    EXPECT_FALSE (button ("autoGainEngage").isEnabled());
    for (const auto& text : editor->displayState().loudness.texts)
        EXPECT_EQ (text, "--");
    EXPECT_FLOAT_EQ (editor->autoGainControl().faderWatch().lastOutputValue(), 0.0f);
}

TEST_F (FactoryReset, EverySlotHoldsTheFactorySettingsAfterAReset)
{
    open();
    changeEverything();
    editor->resetFactoryDefaults();

    std::vector<float> factory;
    // The factory settings are captured after the reset, and each of the three slots must hold
    // exactly that list.
    editor->captureSettings (factory);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ (editor->settingSlots().values[i], factory) << "slot " << i;

    set (ids::inputDrive, 80.0f);
    EditorMouse::click (slotButton (1));
    EXPECT_FLOAT_EQ (raw (ids::inputDrive), 0.0f);
    // Slot B must restore the factory drive, and its label has two spaces on each side.
    EXPECT_EQ (presetLabelText(), "-  SETTING B  -");
}

TEST_F (FactoryReset, TheResetKeepsTheLastChosenPresetHighlighted)
{
    open();
    editor->selectFactoryPreset (4);
    editor->resetFactoryDefaults();
    EXPECT_EQ (presetLabelText(), "- DEFAULT -");

    const auto s = uiScale();
    // The design point (400, 110) is scaled to the window and opens the selector. The selector
    // must still mark preset 4.
    EditorMouse::pressAt (*editor, 400 * s, 110 * s);
    ASSERT_TRUE (selectorShowing());
    EXPECT_EQ (stackedSelector()->selectedIndex, 4);
}

TEST_F (FactoryReset, APlainClickOnPowerOnlyBypasses)
{
    open();
    set (ids::inputDrive, 30.0f);
    editor->applyUiScaleIndex (0);

    EditorMouse::click (button ("power"));

    EXPECT_FLOAT_EQ (raw (ids::enabled), 0.0f);
    EXPECT_FALSE (button ("power").getToggleState());
    EXPECT_FLOAT_EQ (raw (ids::inputDrive), 30.0f);
    // The drive and the width set before the click must stay unchanged.
    EXPECT_EQ (editor->getWidth(), 1064);
}

TEST_F (FactoryReset, TheResetIsOneGesturePerParameter)
{
    open();
    changeEverything();
    GestureRecorder host (processor);

    editor->resetFactoryDefaults();

    // There are 30 gestures, one per parameter, in the same order as ids::all.
    EXPECT_EQ (host.gestureCount(), 30);
    EXPECT_TRUE (host.everyWriteIsOneGesture());
    EXPECT_EQ (host.gestureParameterIds().joinIntoString (","),
               juce::StringArray (ids::all.data(), (int) ids::all.size()).joinIntoString (","));
}
