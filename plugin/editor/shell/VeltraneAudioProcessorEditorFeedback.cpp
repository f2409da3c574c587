// Value readouts, fine control, keyboard shortcuts and undo steps of the window.

#include "editor/shell/VeltraneAudioProcessorEditor.h"

#include "editor/shell/VeltraneEditorLayout.h"
#include "editor/model/VeltraneEditorStateProperties.h"
#include "editor/shell/VeltraneEditorTexts.h"
#include "editor/shell/VeltraneValueText.h"
#include "VeltraneJuceCompat.h"
#include "processor/parameters/VeltraneParameterIds.h"

namespace
{
namespace ids = VeltraneParameterIds;
namespace layout = VeltraneEditorLayout;
namespace props = VeltraneEditorStateProperties;
} // namespace

std::vector<VeltraneFineSlider*> VeltraneAudioProcessorEditor::fineSliders()
{
    std::vector<VeltraneFineSlider*> all { &inputFader, &outputFader, &driveKnob, &inputHighPassKnob, &inputLowPassKnob,
                                           &outputHighPassKnob, &outputLowPassKnob, &mixKnob };
    for (auto* group : { &thresholdKnobs, &ratioKnobs, &makeupKnobs })
        for (auto& knob : *group)
            all.push_back (&knob);
    for (auto& knob : timingKnobs)
        all.push_back (&knob);
    return all;
}

void VeltraneAudioProcessorEditor::configureFineControl()
{
    const std::pair<VeltraneFineSlider*, const char*> attached[] = {
        { &inputFader, ids::inputGain }, { &outputFader, ids::outputGain }, { &driveKnob, ids::inputDrive },
        { &inputHighPassKnob, ids::inputHP }, { &inputLowPassKnob, ids::inputLP },
        { &outputHighPassKnob, ids::outputHP }, { &outputLowPassKnob, ids::outputLP }, { &mixKnob, ids::mix },
        { &thresholdKnobs[0], ids::compressorAThreshold }, { &thresholdKnobs[1], ids::compressorBThreshold },
        { &ratioKnobs[0], ids::compressorARatio }, { &ratioKnobs[1], ids::compressorBRatio },
        { &timingKnobs[0], ids::compressorAAttack }, { &timingKnobs[1], ids::compressorARelease },
        { &timingKnobs[2], ids::compressorBAttack }, { &timingKnobs[3], ids::compressorBRelease },
        { &makeupKnobs[0], ids::compressorAMakeup }, { &makeupKnobs[1], ids::compressorBMakeup },
    };

    for (const auto& entry : attached)
    {
        auto* control = entry.first;
        control->parameterId = entry.second;
        control->onInteraction = [this, control] { showReadout (*control); };
    }

    // A fader's cap follows the mouse along its track.
    inputFader.setFollowsTrack (true);
    outputFader.setFollowsTrack (true);

    addChildComponent (valueReadout);
    setWantsKeyboardFocus (true);
}

void VeltraneAudioProcessorEditor::showReadout (VeltraneFineSlider& control)
{
    auto* parameter = processor.parameters.getParameter (control.parameterId);
    if (parameter == nullptr)
        return;

    valueReadout.setThemeIndex (seriesThemeIndex);
    valueReadout.show (control, VeltraneValueText::controlName (control.parameterId),
                       VeltraneValueText::valueText (*parameter, (float) control.getValue()), uiScale,
                       juce::Time::getMillisecondCounter());
}

void VeltraneAudioProcessorEditor::updateReadout (juce::uint32 now)
{
    if (! valueReadout.isVisible())
        return;

    for (auto* control : fineSliders())
    {
        if (control != valueReadout.getControl())
            continue;

        const bool held = control->isMouseOverOrDragging();
        if (auto* parameter = processor.parameters.getParameter (control->parameterId))
        {
            // The value may have moved without the mouse (a double-click, an undo).
            const auto text = VeltraneValueText::valueText (*parameter, (float) control->getValue());
            if (text != valueReadout.getValueText())
                showReadout (*control);
        }
        valueReadout.tick (now, held);
        return;
    }

    valueReadout.tick (now, false);
}

bool VeltraneAudioProcessorEditor::closeOpenPopup()
{
    if (stackedSelector != nullptr && stackedSelector->isVisible())
    {
        closeStackedSelector();
        return true;
    }

    if (settingsOverlay != nullptr && settingsOverlay->isVisible())
    {
        settingsOverlay->setVisible (false);
        repaint();
        return true;
    }

    return false;
}

bool VeltraneAudioProcessorEditor::keyPressed (const juce::KeyPress& key)
{
    if (key == juce::KeyPress::escapeKey)
        return closeOpenPopup();

    const auto mods = key.getModifiers();
    if (mods.isCommandDown() && ! mods.isAltDown() && (key.getKeyCode() == 'Z' || key.getKeyCode() == 'z'))
    {
        if (mods.isShiftDown())
            redo();
        else
            undo();
        return true;
    }

    return false;
}

bool VeltraneAudioProcessorEditor::undo()
{
    const juce::ScopedValueSetter<bool> replaying (ignorePowerClicks, true);
    const bool done = processor.editHistory.undo();
    if (done)
        repaint();
    return done;
}

bool VeltraneAudioProcessorEditor::redo()
{
    const juce::ScopedValueSetter<bool> replaying (ignorePowerClicks, true);
    const bool done = processor.editHistory.redo();
    if (done)
        repaint();
    return done;
}

//==============================================================================
VeltraneAudioProcessorEditor::Session VeltraneAudioProcessorEditor::captureSession() const
{
    Session s;
    s.slots = slots;
    s.currentPresetIndex = currentPresetIndex;
    s.presetLabel = presetNameLabel.getText();
    s.presetLabelText = presetMark.text();
    s.presetReference = presetMark.reference();
    s.pasteEnabled = pasteButton.isEnabled();
    s.themeIndex = seriesThemeIndex;
    s.uiScaleIndex = (int) processor.parameters.state.getProperty (props::uiScaleIndex, layout::defaultUiScaleIndex);
    s.windowSize = { getWidth(), getHeight() };
    s.autoGainTargetDb = autoGain.targetDb();
    return s;
}

void VeltraneAudioProcessorEditor::restoreSession (const Session& s)
{
    slots = s.slots;
    currentPresetIndex = s.currentPresetIndex;
    presetNameLabel.setText (s.presetLabel, juce::dontSendNotification);
    presetMark.show (s.presetLabelText, s.presetReference);
    pasteButton.setEnabled (s.pasteEnabled);
    for (size_t i = 0; i < slotButtons.size(); ++i)
        slotButtons[i].setToggleState ((int) i == slots.active, juce::dontSendNotification);

    if (s.themeIndex != seriesThemeIndex)
        chooseSeriesTheme (s.themeIndex);

    auto& state = processor.parameters.state;
    state.setProperty (props::uiScaleIndex, s.uiScaleIndex, nullptr);
    if (s.windowSize != juce::Point<int> (getWidth(), getHeight()))
        setSize (s.windowSize.x, s.windowSize.y);

    autoGain.setTargetDb (s.autoGainTargetDb);
    updateButtonText (autoGainTargetButton, VeltraneEditorTexts::autoGainTargetText (s.autoGainTargetDb));

    background.drop();
    repaint();
}

bool VeltraneAudioProcessorEditor::Session::operator== (const Session& o) const
{
    return slots == o.slots && currentPresetIndex == o.currentPresetIndex
        && presetLabel == o.presetLabel && presetLabelText == o.presetLabelText
        && presetReference == o.presetReference && pasteEnabled == o.pasteEnabled && themeIndex == o.themeIndex
        && uiScaleIndex == o.uiScaleIndex && windowSize == o.windowSize && juce::exactlyEqual (autoGainTargetDb, o.autoGainTargetDb);
}

VeltraneAudioProcessorEditor::ScopedUndoStep::ScopedUndoStep (VeltraneAudioProcessorEditor& e)
    : editor (e), before (e.captureSession()), step (e.processor.editHistory)
{
}

VeltraneAudioProcessorEditor::ScopedUndoStep::~ScopedUndoStep()
{
    const auto after = editor.captureSession();
    if (after == before)
        return;

    juce::Component::SafePointer<VeltraneAudioProcessorEditor> self (&editor);
    step.alongside = VeltraneEditHistory::makeAction ([self, after] { if (self != nullptr) self->restoreSession (after); },
                                                      [self, b = before] { if (self != nullptr) self->restoreSession (b); });
}
