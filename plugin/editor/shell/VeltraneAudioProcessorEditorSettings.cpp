// Setting slots, the settings clipboard and the factory reset.

#include "editor/shell/VeltraneAudioProcessorEditor.h"

#include "editor/shell/VeltraneEditorLayout.h"
#include "editor/model/VeltraneEditorStateProperties.h"
#include "editor/shell/VeltraneEditorTexts.h"
#include "editor/popups/VeltraneSelectorLists.h"
#include "editor/model/VeltraneSettingParameters.h"
#include "processor/parameters/VeltraneParameterIds.h"

namespace
{
namespace ids = VeltraneParameterIds;
namespace layout = VeltraneEditorLayout;
namespace props = VeltraneEditorStateProperties;
} // namespace

void VeltraneAudioProcessorEditor::restoreSettings (const std::vector<float>& values)
{
    const auto& settingIDs = VeltraneSettingParameters::settingParameterIDs;
    const auto n = std::min (values.size(), settingIDs.size());

    for (size_t i = 0; i < n; ++i)
        setParameterValue (settingIDs[i], values[i]);

    repaint();
}

void VeltraneAudioProcessorEditor::selectSetting (int slot)
{
    if (slot == slots.active || slot < 0 || slot >= (int) slots.values.size())
        return;

    const ScopedUndoStep undoStep (*this);

    captureSettings (slots.values[(size_t) slots.active]);
    slots.active = slot;
    restoreSettings (slots.values[(size_t) slot]);

    for (size_t i = 0; i < slotButtons.size(); ++i)
        slotButtons[i].setToggleState ((int) i == slots.active, juce::dontSendNotification);

    currentPresetIndex = slots.presetIndex[(size_t) slot];
    const bool hasPreset = presetCatalogue.item (currentPresetIndex) != nullptr;
    showPresetLabel (hasPreset ? presetCatalogue.labelText (currentPresetIndex) : VeltraneEditorTexts::slotLabelText (slot),
                     hasPreset ? slots.presetReference[(size_t) slot] : VeltranePresetValues::List());
}

void VeltraneAudioProcessorEditor::copyClicked()
{
    captureSettings (slots.clipboard);
    pasteButton.setEnabled (true);
}

void VeltraneAudioProcessorEditor::pasteClicked()
{
    const ScopedUndoStep undoStep (*this);
    restoreSettings (slots.clipboard);
}

void VeltraneAudioProcessorEditor::powerClicked()
{
    // The click has already switched `enabled` through the attachment. A shift-click means
    // the reset alone: that switch is taken back first, so one undo restores the state before
    // the click.
    if (ignorePowerClicks || ! juce::ModifierKeys::getCurrentModifiers().isShiftDown())
        return;

    // The reset and the withdrawal switch `enabled` too, which its attachment reports as clicks.
    const juce::ScopedValueSetter<bool> notClicks (ignorePowerClicks, true);
    if (auto* enabled = processor.parameters.getParameter (ids::enabled))
        processor.editHistory.withdrawLastGesture (*enabled);
    resetFactoryDefaults();
}

void VeltraneAudioProcessorEditor::resetFactoryDefaults()
{
    const ScopedUndoStep undoStep (*this);

    // 1. Popups.
    closeStackedSelector();
    if (settingsOverlay != nullptr)
        settingsOverlay->setVisible (false);
    if (presetNameField != nullptr)
        presetNameField->cancel();

    // 2. Every parameter back to its default, one gesture each.
    for (const auto* id : ids::all)
    {
        if (auto* parameter = processor.parameters.getParameter (id))
        {
            parameter->beginChangeGesture();
            parameter->setValueNotifyingHost (parameter->getDefaultValue());
            parameter->endChangeGesture();
        }
    }

    // 3. Saved editor choices.
    const auto targetDb = VeltraneSelectorLists::autoGainTargetsDb[(size_t) VeltraneSelectorLists::defaultAutoGainTargetIndex];
    auto& state = processor.parameters.state;
    state.setProperty (props::uiScaleIndex, layout::defaultUiScaleIndex, nullptr);
    state.setProperty (props::seriesThemeIndex, 0, nullptr);

    // 4. Theme.
    seriesThemeIndex = 0;
    lookAndFeel.seriesThemeIndex = 0;

    // 5. Processor: cancel Auto Gain and clear every measurement at the next block.
    autoGain.setTargetDb (targetDb);
    autoGain.cancel();
    processor.requests().resetRequested.store (true);

    // 6. Slots and clipboard.
    slots = {};
    for (auto& slot : slots.values)
        captureSettings (slot);
    copyButton.setEnabled (true);
    pasteButton.setEnabled (false);
    for (size_t i = 0; i < slotButtons.size(); ++i)
        slotButtons[i].setToggleState (i == 0, juce::dontSendNotification);
    showPresetLabel ("- DEFAULT -", VeltranePresetValues::capture (processor.parameters, VeltranePresetValues::factory (0)));
    slots.presetReference[0] = presetMark.reference();

    // 7. Button toggles.
    powerButton.setToggleState (true, juce::dontSendNotification);
    bypassButton.setToggleState (false, juce::dontSendNotification);   // lit only while the strip is off
    for (size_t i = 0; i < 2; ++i)
    {
        compressorBypassButtons[i].setToggleState (false, juce::dontSendNotification);
        sidechainButtons[i].setToggleState (false, juce::dontSendNotification);
        autoMakeupButtons[i].setToggleState (false, juce::dontSendNotification);
        makeupKnobs[i].setEnabled (true);
    }

    // 8. Auto Gain buttons.
    updateButtonText (autoGainTargetButton, VeltraneEditorTexts::autoGainTargetText (targetDb));
    autoGainMeasureButton.setToggleState (false, juce::dontSendNotification);
    autoGainEngageButton.setToggleState (false, juce::dontSendNotification);
    autoGainEngageButton.setEnabled (false);

    // 9. Loudness read-outs.
    resetLoudnessReadings();

    // 10. Fader watch and Auto Gain memory.
    autoGain.resetFaders ((float) inputFader.getValue(), (float) outputFader.getValue());

    // 11. Default window size, position kept.
    applyUiScaleIndex (layout::defaultUiScaleIndex);

    // 12. Background.
    background.drop();
    repaint();
}
