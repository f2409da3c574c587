#include "EditorFixture.h"

#include "processor/parameters/VeltraneParameterIds.h"

namespace ids = VeltraneParameterIds;

namespace
{
using EditorComposition = EditorFixture;
} // namespace

// BYPASS is lit (toggled on) exactly while the strip is off.
TEST_F (EditorComposition, PowerAndBypassFollowEnabledEvenWhenOpenedBypassed)
{
    for (const bool enabled : { false, true })
    {
        set (ids::enabled, enabled ? 1.0f : 0.0f);
        open();
        EXPECT_EQ (button ("power").getToggleState(), enabled);
        EXPECT_EQ (button ("globalBypass").getToggleState(), ! enabled);
        close();
    }
}

TEST_F (EditorComposition, AutoMakeupOnAtConstructionDisablesItsMakeupKnob)
{
    set (ids::compressorBAutoMakeup, 1.0f);
    open();

    EXPECT_FALSE (button ("compressorAutoMakeup", 0).getToggleState());
    EXPECT_TRUE (button ("compressorAutoMakeup", 1).getToggleState());
    EXPECT_TRUE (knob (veltraneCompressorParameterIds[0].makeup).isEnabled());
    EXPECT_FALSE (knob (veltraneCompressorParameterIds[1].makeup).isEnabled());
}

TEST_F (EditorComposition, SecondEditorStartsAfreshWithThemeAndSizeFromTheState)
{
    open();
    set (ids::inputDrive, 40.0f);
    setStateProperty ("veltraneSeriesThemeIndex", 3);
    setStateProperty ("veltraneUiScaleIndex", 0);
    processor.requests().analyticsActive.store (true);
    close();

    EXPECT_FALSE (processor.requests().analyticsActive.load()) << "closing stops the analysis views";

    open();
    EXPECT_EQ (themeIndex(), 3);
    EXPECT_EQ (editor->getWidth(), 1064);
    EXPECT_EQ (editor->getHeight(), 624);
    EXPECT_EQ (editor->settingSlots().active, 0);
    EXPECT_TRUE (slotButton (0).getToggleState());
    EXPECT_FALSE (slotButton (1).getToggleState());
    EXPECT_TRUE (editor->settingSlots().clipboard.empty());
    EXPECT_FALSE (button ("settingsPaste").isEnabled());
    EXPECT_EQ (presetLabelText(), "- DEFAULT -");

    std::vector<float> current;
    editor->captureSettings (current);
    ASSERT_EQ (current.size(), 19u);
    EXPECT_FLOAT_EQ (current[0], 40.0f);
    for (const auto& slot : editor->settingSlots().values)
        EXPECT_EQ (slot, current);
}

TEST_F (EditorComposition, OpeningWithTheMetersShownStopsFeedingTheAnalysisViews)
{
    processor.requests().analyticsActive.store (true);
    processor.requests().analyticsJustEnabled.store (false);
    open();
    EXPECT_FALSE (processor.requests().analyticsActive.load());
    EXPECT_FALSE (processor.requests().analyticsJustEnabled.load());
}

TEST_F (EditorComposition, StoredIndicesAreClampedAtOpening)
{
    struct Case { juce::var uiScale, theme; int width, height, expectedTheme; };
    const Case cases[] = {
        { {}, {}, 1596, 935, 0 },
        { -3, -1, 1064, 624, 0 },
        { 7, 9, 2128, 1247, 5 },
        { 2, 4, 2128, 1247, 4 },
    };

    for (const auto& c : cases)
    {
        processor.parameters.state.removeProperty ("veltraneUiScaleIndex", nullptr);
        processor.parameters.state.removeProperty ("veltraneSeriesThemeIndex", nullptr);
        if (! c.uiScale.isVoid())
            setStateProperty ("veltraneUiScaleIndex", c.uiScale);
        if (! c.theme.isVoid())
            setStateProperty ("veltraneSeriesThemeIndex", c.theme);

        open();
        EXPECT_EQ (editor->getWidth(), c.width) << c.uiScale.toString();
        EXPECT_EQ (editor->getHeight(), c.height) << c.uiScale.toString();
        EXPECT_EQ (themeIndex(), c.expectedTheme) << c.theme.toString();
        close();
    }
}

TEST_F (EditorComposition, ButtonsCarryTheirIdsTooltipsAndTexts)
{
    setStateProperty ("autoGainTargetDb", -18.0);
    processor.requests().autoGain.targetDb.store (-0.15f);
    set (ids::driveType, 2.0f);
    open();

    // Each button lies in the part of the window that owns it.
    juce::Component& header = editor->headerSection();
    juce::Component& input = editor->inputSection();
    juce::Component& output = editor->outputSection();
    juce::Component& compression = editor->compressionSection();
    juce::Component& autoGain = editor->autoGainSection();
    struct Case { juce::TextButton& button; const char* id; const char* text; const char* tooltip; bool toggles; juce::Component& part; };
    const Case cases[] = {
        { button ("power"), "power", "ON", "Click to bypass. Shift-click to restore all factory defaults.", true, header },
        { button ("globalBypass"), "globalBypass", "BYPASS", "", true, output },
        { button ("filterSidechain", 0), "filterSidechain", "", "Route the input high-pass filter to Compressor A's detector only", true, input },
        { button ("compressorAutoMakeup", 1), "compressorAutoMakeup", "", "Automatically compensate Compressor B's gain reduction", true, compression },
        { button ("compressorBypass", 1), "compressorBypass", "BYPASS B", "", true, compression },
        { slotButton (2), "presetSlotC", "C", "", false, header },
        { button ("autoGainMeasure"), "autoGainMeasure", "MEASURE", "", false, autoGain },
        { button ("autoGainEngage"), "autoGainEngage", "ENGAGE", "", false, autoGain },
        { button ("autoGainTarget"), "autoGainTarget", "-0.1 dBu", "Select the sample-peak target for Auto Gain", false, autoGain },
        { button ("driveMode"), "driveMode", "MUD SLIDE", "", false, input },
    };

    for (const auto& c : cases)
    {
        EXPECT_EQ (c.button.getComponentID(), c.id);
        EXPECT_EQ (c.button.getButtonText(), c.text) << c.id;
        EXPECT_EQ (c.button.getTooltip(), c.tooltip) << c.id;
        EXPECT_EQ (c.button.getClickingTogglesState(), c.toggles) << c.id;
        EXPECT_TRUE (c.button.isVisible()) << c.id;
        EXPECT_EQ (c.button.getParentComponent(), &c.part) << c.id;
        EXPECT_EQ (c.part.getParentComponent(), editor.get()) << c.id;
    }
}

TEST_F (EditorComposition, KnobsCarryTheirRolesAndTheGlowScale)
{
    open();
    EXPECT_EQ (knob (VeltraneParameterIds::inputDrive).look().role, VeltraneKnobRole::drive);
    EXPECT_EQ (knob (VeltraneParameterIds::mix).look().role, VeltraneKnobRole::mix);
    EXPECT_EQ (knob (VeltraneParameterIds::inputHP).look().role, VeltraneKnobRole::highPass);
    EXPECT_NEAR (knob (VeltraneParameterIds::inputDrive).look().glowScale, 0.75f, 1.0e-6f);

    editor->setSize (2128, 1247);
    EXPECT_NEAR (knob (VeltraneParameterIds::inputDrive).look().glowScale, 1.0f, 1.0e-6f);
}

TEST_F (EditorComposition, EngageWithoutAResultDoesNothing)
{
    open();
    set (ids::outputGain, -6.0f);
    processor.published().autoGain.offsetDb.store (3.0f);
    processor.requests().autoGain.command.store (0);

    for (const bool engaged : { false, true })
    {
        processor.published().autoGain.engaged.store (engaged);
        button ("autoGainEngage").setEnabled (true);
        button ("autoGainEngage").triggerClick();
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
        EXPECT_FLOAT_EQ (processor.parameters.getRawParameterValue (ids::outputGain)->load(), -6.0f);
        EXPECT_EQ (processor.requests().autoGain.command.load(), 0);
    }
}

TEST_F (EditorComposition, CompressorBypassClickWritesItsParameterAndRedrawsThePanel)
{
    open();
    for (const size_t i : { size_t (0), size_t (1) })
    {
        const char* id = i == 0 ? ids::compressorABypassed : ids::compressorBBypassed;
        button ("compressorBypass", i).triggerClick();
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
        EXPECT_TRUE (button ("compressorBypass", i).getToggleState());
        EXPECT_FLOAT_EQ (processor.parameters.getRawParameterValue (id)->load(), 1.0f);

        button ("compressorBypass", i).triggerClick();
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
        EXPECT_FLOAT_EQ (processor.parameters.getRawParameterValue (id)->load(), 0.0f);
    }
}

TEST_F (EditorComposition, CompressorControlsFollowAHostRestoreWhileOpen)
{
    open();
    set (ids::compressorBRatio, 5.0f);
    set (ids::compressorAThreshold, 0.25f);
    set (ids::compressorBMakeup, 6.5f);
    set (ids::inputGain, -20.0f);

    EXPECT_DOUBLE_EQ (knob (veltraneCompressorParameterIds[1].ratio).getValue(), 5.0);
    EXPECT_NEAR (knob (veltraneCompressorParameterIds[0].threshold).getValue(), 0.25, 1.0e-6);
    EXPECT_NEAR (knob (veltraneCompressorParameterIds[1].makeup).getValue(), 6.5, 1.0e-5);
    EXPECT_NEAR (knob (VeltraneParameterIds::inputGain).getValue(), -20.0, 1.0e-5);
}

TEST_F (EditorComposition, AnOpenEditorFollowsAHostRestoringThemeAndSize)
{
    struct Case { int theme, uiScale, width; };
    const Case cases[] = { { 3, 0, 1064 }, { 5, 2, 2128 }, { 0, 1, 1596 } };

    open();
    for (const auto& c : cases)
    {
        // A session saved by another instance, restored by the host while this window is open.
        VeltraneAudioProcessor saved;
        saved.parameters.state.setProperty ("veltraneSeriesThemeIndex", c.theme, nullptr);
        saved.parameters.state.setProperty ("veltraneUiScaleIndex", c.uiScale, nullptr);
        juce::MemoryBlock blob;
        saved.getStateInformation (blob);
        processor.setStateInformation (blob.getData(), (int) blob.getSize());

        editor->timerCallback();
        EXPECT_EQ (editor->seriesTheme(), c.theme);
        EXPECT_EQ (themeIndex(), c.theme) << "the look-and-feel draws the restored theme";
        EXPECT_EQ (editor->getWidth(), c.width) << "UI scale index " << c.uiScale;
    }

    const auto rebuilds = editor->backgroundCache().renderCount();
    editor->timerCallback();
    EXPECT_EQ (editor->getWidth(), 1596) << "nothing restored, nothing changes";
    EXPECT_EQ (editor->backgroundCache().renderCount(), rebuilds);
}
