#include "editor/sections/VeltraneAutoGainSection.h"

#include "editor/model/VeltraneDisplayState.h"
#include "editor/popups/VeltranePopupHost.h"
#include "editor/popups/VeltraneSelectorLists.h"
#include "editor/sections/VeltraneControlUpdates.h"
#include "editor/sections/VeltraneStageSection.h"
#include "editor/shell/VeltraneEditorLayout.h"
#include "editor/shell/VeltraneEditorTexts.h"
#include "editor/shell/VeltraneParameterAccess.h"
#include "processor/VeltraneAudioProcessor.h"
#include "processor/parameters/VeltraneParameterIds.h"

namespace
{
namespace ids = VeltraneParameterIds;
namespace layout = VeltraneEditorLayout;
namespace lists = VeltraneSelectorLists;
} // namespace

VeltraneAutoGainSection::VeltraneAutoGainSection (VeltraneAudioProcessor& p, VeltranePopupHost& popupHost,
                                                  const VeltraneStageSection& inputStage, const VeltraneStageSection& outputStage)
    : processor (p), popups (popupHost), input (inputStage), output (outputStage),
      control (p, [&p] (float db) { VeltraneParameterAccess::setAsGesture (p.parameters, ids::outputGain, db); })
{
    setInterceptsMouseClicks (false, true);

    const std::pair<VeltraneButton*, const char*> buttons[] = {
        { &targetButton, "autoGainTarget" }, { &measureButton, "autoGainMeasure" }, { &engageButton, "autoGainEngage" }
    };
    for (auto [button, id] : buttons)
    {
        addAndMakeVisible (*button);
        button->setComponentID (id);
    }
    targetButton.setTooltip ("Select the sample-peak target for Auto Gain");
    measureButton.setClickingTogglesState (false);
    engageButton.setClickingTogglesState (false);
    addAndMakeVisible (sectionLabel);

    measureButton.onClick = [this]
    {
        control.measure (VeltraneParameterAccess::value (processor.parameters, ids::enabled) >= 0.5f);
    };
    engageButton.onClick = [this] { control.engageOrRelease (output.faderValue()); };
    targetButton.onClick = [this] { showTargets(); };
    targetButton.setButtonText (VeltraneEditorTexts::autoGainTargetText (processor.requests().autoGain.targetDb.load()));

    resetFaders();
}

VeltraneAutoGainSection::~VeltraneAutoGainSection() = default;

void VeltraneAutoGainSection::layOut (float scale)
{
    uiScale = scale;
    targetButton.setBounds (layout::scaled (layout::autoGainButtons[0], uiScale));
    measureButton.setBounds (layout::scaled (layout::autoGainButtons[1], uiScale));
    engageButton.setBounds (layout::scaled (layout::autoGainButtons[2], uiScale));
    sectionLabel.layOut (uiScale);
}

void VeltraneAutoGainSection::show (const VeltraneDisplayState& s)
{
    const bool dimmed = ! s.chainRunning();
    VeltraneControlUpdates::setDimmed (measureButton, dimmed);
    measureButton.setToggleState (s.measureLit, juce::dontSendNotification);
    VeltraneControlUpdates::setText (measureButton, s.measureText);

    engageButton.setToggleState (s.engaged, juce::dontSendNotification);
    auto engageLook = engageButton.look();
    engageLook.dimmed = dimmed;
    engageLook.ready = s.engageReady;
    engageButton.setLook (engageLook);
    engageButton.setEnabled (s.engageReady || s.engaged);
}

void VeltraneAutoGainSection::followFaders()
{
    control.cancelOnFaderMove (input.faderValue(), output.faderValue());
}

void VeltraneAutoGainSection::resetFaders()
{
    control.resetFaders (input.faderValue(), output.faderValue());
}

void VeltraneAutoGainSection::resetToDefaults()
{
    setTargetDb (lists::autoGainTargetsDb[(size_t) lists::defaultAutoGainTargetIndex]);
    control.cancel();

    measureButton.setToggleState (false, juce::dontSendNotification);
    engageButton.setToggleState (false, juce::dontSendNotification);
    engageButton.setEnabled (false);
}

void VeltraneAutoGainSection::setTargetDb (float target)
{
    control.setTargetDb (target);
    VeltraneControlUpdates::setText (targetButton, VeltraneEditorTexts::autoGainTargetText (target));
}

void VeltraneAutoGainSection::showTargets()
{
    VeltranePopupHost::List list;
    list.name = lists::autoGainTarget;
    list.items = lists::autoGainTargetNames();
    list.selectedIndex = lists::nearestAutoGainTargetIndex (processor.requests().autoGain.targetDb.load());
    list.rowHeight = juce::roundToInt (48.0f * uiScale);
    list.onSelect = [this] (int row) { chooseTarget (row); };
    list.anchor = targetButton.getBounds();
    popups.showList (std::move (list));
}

void VeltraneAutoGainSection::chooseTarget (int row)
{
    if (row < 0 || row >= (int) lists::autoGainTargetsDb.size())
        return;

    setTargetDb (lists::autoGainTargetsDb[(size_t) row]);
}
