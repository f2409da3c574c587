#include "EditorFixture.h"
#include "EditorMouse.h"
#include "GestureRecorder.h"

#include "processor/parameters/VeltraneParameterIds.h"

namespace ids = VeltraneParameterIds;

namespace
{
class SettingSlots : public EditorFixture
{
protected:
    float raw (const char* id) { return processor.parameters.getRawParameterValue (id)->load(); }
    void clickSlot (size_t slot) { EditorMouse::click (slotButton (slot)); }

    void expectActiveSlot (int slot)
    {
        EXPECT_EQ (editor->settingSlots().active, slot);
        for (size_t i = 0; i < 3; ++i)
            EXPECT_EQ (slotButton (i).getToggleState(), (int) i == slot) << "slot button " << i;
    }
};

// Levels, switches and meter settings that slots and the clipboard never hold, each away from its default.
struct Kept
{
    const char* id;
    float value;
};

constexpr Kept keptBySlots[] = {
    { ids::inputGain, -12.0f }, { ids::outputGain, 3.5f }, { ids::compressorABypassed, 1.0f },
    { ids::compressorBBypassed, 1.0f }, { ids::compressorAAutoMakeup, 1.0f }, { ids::compressorBAutoMakeup, 1.0f },
    { ids::inputVuReference, 0.0f }, { ids::outputVuReference, 2.0f }, { ids::vuSpeed, 1.0f },
    { ids::driveOversampling, 3.0f }, { ids::enabled, 0.0f },
};
} // namespace

TEST_F (SettingSlots, ClickingTheActiveSlotDoesNothing)
{
    open();
    editor->selectFactoryPreset (2);
    set (ids::inputDrive, 30.0f);
    const auto slotBefore = editor->settingSlots().values[0];

    GestureRecorder host (processor);
    clickSlot (0);

    EXPECT_EQ (host.gestureCount(), 0);
    EXPECT_EQ (editor->settingSlots().values[0], slotBefore) << "no capture";
    EXPECT_FLOAT_EQ (raw (ids::inputDrive), 30.0f);
    EXPECT_EQ (presetLabelText(), "- DRUM BUS -");
    expectActiveSlot (0);
}

TEST_F (SettingSlots, SwitchingAwayAndBackReturnsTheEditsMadeInEachSlot)
{
    open();
    editor->selectFactoryPreset (7);
    set (ids::inputDrive, 33.0f);   // an edit after the preset
    set (ids::inputHPSidechain, 1.0f);

    clickSlot (1);
    expectActiveSlot (1);
    EXPECT_FLOAT_EQ (raw (ids::inputDrive), 0.0f) << "B holds what was current when the editor opened";
    EXPECT_FLOAT_EQ (raw (ids::compressorAThreshold), 0.0f);
    EXPECT_FLOAT_EQ (raw (ids::inputHPSidechain), 0.0f);
    EXPECT_EQ (presetLabelText(), "-  SETTING B  -");
    set (ids::mix, 40.0f);

    clickSlot (0);
    expectActiveSlot (0);
    EXPECT_FLOAT_EQ (raw (ids::inputDrive), 33.0f);
    EXPECT_FLOAT_EQ (raw (ids::compressorAThreshold), 0.42f);
    EXPECT_FLOAT_EQ (raw (ids::inputHPSidechain), 1.0f);
    EXPECT_FLOAT_EQ (raw (ids::mix), 100.0f);
    EXPECT_EQ (presetLabelText(), "- VOCAL LEAD* -") << "the slot remembers its preset, marked for the edit";

    clickSlot (1);
    EXPECT_FLOAT_EQ (raw (ids::mix), 40.0f);
    EXPECT_EQ (presetLabelText(), "-  SETTING B  -");

    editor->selectFactoryPreset (1);
    clickSlot (2);
    EXPECT_EQ (presetLabelText(), "-  SETTING C  -");
    clickSlot (1);
    EXPECT_EQ (presetLabelText(), "- MIX BUS -");
}

TEST_F (SettingSlots, AnUnusedSlotHoldsTheSettingsFromWhenTheEditorOpened)
{
    set (ids::inputDrive, 25.0f);
    set (ids::compressorBRatio, 4.0f);
    open();
    set (ids::inputDrive, 60.0f);
    set (ids::compressorBRatio, 0.0f);

    clickSlot (2);
    EXPECT_FLOAT_EQ (raw (ids::inputDrive), 25.0f);
    EXPECT_FLOAT_EQ (raw (ids::compressorBRatio), 4.0f);
    expectActiveSlot (2);
}

TEST_F (SettingSlots, PasteOnAnotherSlotKeepsThatSlotActiveAndItsLabel)
{
    open();
    EXPECT_FALSE (button ("settingsPaste").isEnabled());
    set (ids::inputDrive, 12.5f);
    set (ids::outputLP, 8000.0f);
    set (ids::compressorBAttack, 0.2f);
    EditorMouse::click (button ("settingsCopy"));
    EXPECT_TRUE (button ("settingsPaste").isEnabled());

    clickSlot (1);
    ASSERT_FLOAT_EQ (raw (ids::inputDrive), 0.0f);
    EditorMouse::click (button ("settingsPaste"));

    EXPECT_FLOAT_EQ (raw (ids::inputDrive), 12.5f);
    EXPECT_FLOAT_EQ (raw (ids::outputLP), 8000.0f);
    EXPECT_FLOAT_EQ (raw (ids::compressorBAttack), 0.2f);
    expectActiveSlot (1);
    EXPECT_EQ (presetLabelText(), "-  SETTING B  -");

    // A later copy replaces the clipboard.
    set (ids::inputDrive, 70.0f);
    EditorMouse::click (button ("settingsCopy"));
    set (ids::inputDrive, 1.0f);
    EditorMouse::click (button ("settingsPaste"));
    EXPECT_FLOAT_EQ (raw (ids::inputDrive), 70.0f);
}

TEST_F (SettingSlots, LevelsSwitchesAndMeterSettingsSurviveSwitchesAndPaste)
{
    open();
    EditorMouse::click (button ("settingsCopy"));
    for (const auto& k : keptBySlots)
        set (k.id, k.value);

    clickSlot (1);
    clickSlot (0);
    EditorMouse::click (button ("settingsPaste"));

    for (const auto& k : keptBySlots)
        EXPECT_FLOAT_EQ (raw (k.id), k.value) << k.id;
}

TEST_F (SettingSlots, ASlotSwitchAndAPasteAreNineteenGesturesEach)
{
    open();
    EditorMouse::click (button ("settingsCopy"));
    GestureRecorder host (processor);

    clickSlot (1);
    EXPECT_EQ (host.gestureCount(), 19);
    EXPECT_TRUE (host.everyWriteIsOneGesture());
    const auto written = host.gestureParameterIds();
    EXPECT_EQ (written[0], ids::inputDrive);
    EXPECT_EQ (written[18], ids::inputLPSidechain);

    host.clear();
    EditorMouse::click (button ("settingsPaste"));
    EXPECT_EQ (host.gestureCount(), 19);
    EXPECT_TRUE (host.everyWriteIsOneGesture());
}

TEST_F (SettingSlots, RestoreReadsAtMostNineteenValuesAndAtMostWhatItIsGiven)
{
    open();
    GestureRecorder host (processor);

    editor->restoreSettings ({});
    EXPECT_EQ (host.gestureCount(), 0);

    editor->restoreSettings ({ 44.0f, 120.0f });
    EXPECT_EQ (host.gestureCount(), 2);
    EXPECT_FLOAT_EQ (raw (ids::inputDrive), 44.0f);
    EXPECT_FLOAT_EQ (raw (ids::inputHP), 120.0f);
    EXPECT_FLOAT_EQ (raw (ids::inputLP), 20000.0f);

    host.clear();
    std::vector<float> tooLong;
    editor->captureSettings (tooLong);
    tooLong.resize (25, 1.0f);
    editor->restoreSettings (tooLong);
    EXPECT_EQ (host.gestureCount(), 19);
    EXPECT_FLOAT_EQ (raw (ids::inputGain), 0.0f) << "values past the nineteenth are ignored";
}
