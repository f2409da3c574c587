// The editor's 60 Hz display update: the display model's new state onto the controls, and a
// repaint of exactly the painted parts whose values changed. Nothing changed, nothing repainted.

#include "editor/shell/VeltraneAudioProcessorEditor.h"

#include "editor/instruments/VeltraneCompressorPanel.h"
#include "editor/model/VeltraneEditorStateProperties.h"
#include "editor/shell/VeltraneEditorLayout.h"
#include "editor/shell/VeltraneHeaderBand.h"

namespace
{
namespace layout = VeltraneEditorLayout;
namespace props = VeltraneEditorStateProperties;
} // namespace

void VeltraneAudioProcessorEditor::timerCallback()
{
    followSavedChoices();
    autoGain.cancelOnFaderMove ((float) inputFader.getValue(), (float) outputFader.getValue());

    // The preset label's modified mark.
    updatePresetLabel();

    // Compared with what the window shows; a tick that changes nothing copies nothing.
    const auto& next = displayModel.update (clock(), analyticsView);
    const auto changes = VeltraneDisplayChanges::between (shown, next);
    if (changes.any())
        shown = next;
    showOnControls (shown);
    repaintChanges (changes);

    // The value readout lingers a moment after its control is let go.
    updateReadout (clock());

    const auto hz = tickPace.hzAfter (changes.any());
    if (isTimerRunning() && getTimerInterval() != 1000 / hz)
        startTimerHz (hz);
}

void VeltraneAudioProcessorEditor::followSavedChoices()
{
    const auto& state = processor.parameters.state;
    const auto theme = juce::jlimit (0, 5, (int) state.getProperty (props::seriesThemeIndex, 0));
    if (theme != seriesThemeIndex)
        applySeriesTheme (theme);

    const auto scaleIndex = juce::jlimit (0, layout::numUiScales - 1,
                                          (int) state.getProperty (props::uiScaleIndex, layout::defaultUiScaleIndex));
    const auto size = layout::windowSizeForUiScaleIndex (scaleIndex);
    if (size.x != getWidth() || size.y != getHeight())
        applyUiScaleIndex (scaleIndex);
}

void VeltraneAudioProcessorEditor::refreshDisplay()
{
    shown = displayModel.update (clock(), analyticsView);
    showOnControls (shown);
}

void VeltraneAudioProcessorEditor::setMillisecondClock (MillisecondClock newClock)
{
    clock = newClock != nullptr ? std::move (newClock) : [] { return juce::Time::getMillisecondCounter(); };
    displayModel.clockChanged();
}

void VeltraneAudioProcessorEditor::showOnControls (const VeltraneDisplayState& s)
{
    // Buttons and knobs dim while the chain is off; the slots follow the power switch only.
    const bool dimmed = ! s.chainRunning();
    const auto dim = [] (VeltraneButton& b, bool shownDimmed, float blink = 1.0f)
    {
        auto look = b.look();
        look.dimmed = shownDimmed;
        look.blink = blink;
        b.setLook (look);
    };
    for (auto* b : { &powerButton, &bypassButton, &sidechainButtons[0], &sidechainButtons[1],
                     &autoGainMeasureButton, &autoMakeupButtons[0], &autoMakeupButtons[1] })
        dim (*b, dimmed);
    for (auto& b : slotButtons)
        dim (b, ! s.enabled);

    for (auto* knob : { &driveKnob, &inputHighPassKnob, &inputLowPassKnob, &outputHighPassKnob, &outputLowPassKnob, &mixKnob })
    {
        auto look = knob->look();
        look.dimmed = dimmed;
        look.mudGlow = knob == &driveKnob && s.driveMudGlow;
        knob->setLook (look);
    }

    for (size_t i = 0; i < 2; ++i)
    {
        compressorBypassButtons[i].setToggleState (s.compressorBypassed (i), juce::dontSendNotification);
        dim (compressorBypassButtons[i], dimmed, s.bypassBlink[i]);
        makeupKnobs[i].setEnabled (! s.autoMakeup[i]);
    }

    // Auto Gain.
    autoGainMeasureButton.setToggleState (s.measureLit, juce::dontSendNotification);
    updateButtonText (autoGainMeasureButton, s.measureText);
    autoGainEngageButton.setToggleState (s.engaged, juce::dontSendNotification);
    auto engageLook = autoGainEngageButton.look();
    engageLook.dimmed = dimmed;
    engageLook.ready = s.engageReady;
    autoGainEngageButton.setLook (engageLook);
    autoGainEngageButton.setEnabled (s.engageReady || s.engaged);

    // Texts; each control repaints only when its text changes.
    inputLevelLabel.setText (s.inputFaderText, juce::dontSendNotification);
    outputLevelLabel.setText (s.outputFaderText, juce::dontSendNotification);
    updateButtonText (powerButton, s.powerText);
    updateButtonText (driveModeButton, s.driveCharacter);
}

void VeltraneAudioProcessorEditor::repaintChanges (const VeltraneDisplayChanges& c)
{
    if (c.view)
    {
        repaint();
        return;
    }

    const auto s = uiScale;
    if (c.powerGlow)
        repaint (VeltraneHeaderBand::powerWellReach (s));
    if (c.loudness)
        repaint (layout::scaled (layout::loudnessStrip, s));

    for (size_t i = 0; i < vuRects.size(); ++i)
        if (c.levelMeters[i])
            repaintExpanded (vuRects[i], layout::meterRepaintMargin);

    for (size_t i = 0; i < 2; ++i)
    {
        if (c.gainReductionMeters[i])
            repaintExpanded (gainReductionRects[i], layout::meterRepaintMargin);
        if (c.digitalMeters[i])
            repaint (digitalMeterRects[i]);
        if (c.compressorPanels[i])
            repaint (compressorPanelReach ((int) i));
        if (c.spectra[i])
            repaint (layout::scaled (i == 0 ? layout::inputSpectrum : layout::outputSpectrum, s));
        if (c.compressorAnalytics[i])
            repaint (compressorAnalyticsRects[i]);
    }
}

juce::Rectangle<int> VeltraneAudioProcessorEditor::compressorPanelReach (int index) const
{
    return VeltraneCompressorPanel::reachBounds (layout::scaledFloat (layout::compressorPanels[(size_t) index], uiScale), uiScale)
        .getIntersection (getLocalBounds());
}
