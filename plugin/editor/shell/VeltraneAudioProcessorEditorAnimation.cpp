// The editor's 60 Hz display update: control states, read-outs and the moving regions.

#include "editor/shell/VeltraneAudioProcessorEditor.h"

#include "editor/shell/VeltraneEditorLayout.h"
#include "editor/shell/VeltraneEditorTexts.h"
#include "processor/VeltraneParameterIds.h"

namespace
{
namespace ids = VeltraneParameterIds;
namespace layout = VeltraneEditorLayout;

constexpr float onOffThreshold = 0.0001f;
constexpr juce::uint32 loudnessUpdateMs = 500;

bool flag (const juce::Component& c, const char* name)
{
    return (bool) c.getProperties().getWithDefault (name, false);
}
} // namespace

void VeltraneAudioProcessorEditor::timerCallback()
{
    // 1. Auto-makeup.
    bool autoMakeupChanged = false;
    for (size_t i = 0; i < 2; ++i)
    {
        const bool on = autoMakeupButtons[i].getToggleState();
        autoMakeupChanged = autoMakeupChanged || on != autoMakeupOn[i];
        autoMakeupOn[i] = on;
        makeupKnobs[i].setEnabled (! on);
    }
    if (autoMakeupChanged)
    {
        dropBackgroundCache();
        repaint();
    }

    // 2. Active state.
    const bool enabledOn = parameterValue (ids::enabled) >= 0.5f;
    const bool mixOn = parameterValue (ids::mix) > onOffThreshold;
    const bool active = enabledOn && mixOn;

    // 3. Button dimming.
    const bool wasDimmed = flag (bypassButton, "veltraneBypassed");
    const std::array<juce::Button*, 10> dimmable { &powerButton, &bypassButton, &sidechainButtons[0], &sidechainButtons[1],
                                                   &compressorBypassButtons[0], &compressorBypassButtons[1],
                                                   &autoGainMeasureButton, &autoGainEngageButton,
                                                   &autoMakeupButtons[0], &autoMakeupButtons[1] };
    for (auto* b : dimmable)
        b->getProperties().set ("veltraneBypassed", ! active);
    if (wasDimmed != ! active)
        for (auto* b : dimmable)
            b->repaint();

    // 4. Slot buttons follow the power switch only.
    bool slotsChanged = false;
    for (auto& b : slotButtons)
    {
        if (flag (b, "veltraneBypassed") != ! enabledOn)
        {
            b.getProperties().set ("veltraneBypassed", ! enabledOn);
            slotsChanged = true;
        }
    }
    if (slotsChanged)
        for (auto& b : slotButtons)
            b.repaint();

    // 5. Compressor bypass buttons.
    const std::array<bool, 2> bypassed { parameterValue (ids::compressorABypassed) >= 0.5f,
                                         parameterValue (ids::compressorBBypassed) >= 0.5f };
    bool bypassChanged = false;
    for (size_t i = 0; i < 2; ++i)
    {
        if (compressorBypassButtons[i].getToggleState() != bypassed[i])
        {
            bypassChanged = true;
            compressorBypassButtons[i].setToggleState (bypassed[i], juce::dontSendNotification);
        }
        if (bypassed[i])
            compressorBypassButtons[i].repaint();
    }
    if (bypassChanged)
    {
        dropBackgroundCache();
        repaint();
    }

    // 6. Compressor activity.
    const std::array<bool, 2> nowActive {
        ! bypassed[0] && parameterValue (ids::compressorAThreshold) > onOffThreshold && active,
        ! bypassed[1] && parameterValue (ids::compressorBThreshold) > onOffThreshold && active
    };
    if (nowActive != compressorActive)
    {
        compressorActive = nowActive;
        dropBackgroundCache();
        repaint();
    }

    // 7. Time.
    const auto now = juce::Time::getMillisecondCounter();

    const bool measuring = processor.autoGainMeasuring.load (std::memory_order_acquire);
    const bool ready = processor.autoGainReady.load (std::memory_order_acquire);

    // 8. Fader watch: moving either fader cancels Auto Gain.
    const auto in = (float) inputFader.getValue();
    const auto out = (float) outputFader.getValue();
    if (faderWatch.moved (in, out)
        && (measuring || ready || processor.autoGainEngaged.load (std::memory_order_acquire)))
    {
        processor.autoGainEngaged.store (false);
        processor.autoGainCommand.store (2);
    }

    // 9. Measure blink.
    const bool blinkOn = measureBlink.update (measuring, now);
    const bool engaged = processor.autoGainEngaged.load (std::memory_order_acquire);
    autoGainMeasureButton.setToggleState (blinkOn, juce::dontSendNotification);
    autoGainEngageButton.setToggleState (engaged, juce::dontSendNotification);

    // 10. Engage state.
    autoGainEngageButton.getProperties().set ("autoGainReady", ready && ! engaged);
    autoGainEngageButton.setEnabled (ready || engaged);

    // 11. Measure text.
    updateButtonText (autoGainMeasureButton,
             VeltraneEditorTexts::measureText (measuring, processor.autoGainProgress.load (std::memory_order_acquire)));

    // 12. Loudness texts: peaks every tick, the slow values twice a second.
    const auto loudnessStrip = layout::scaled (layout::loudnessStrip, uiScale);
    loudnessTexts[4] = VeltraneEditorTexts::loudnessText (processor.maxSamplePeakDb.load (std::memory_order_acquire));
    loudnessTexts[5] = VeltraneEditorTexts::loudnessText (processor.maxTruePeakDb.load (std::memory_order_acquire));
    if (loudnessUpdateTime == 0 || now - loudnessUpdateTime >= loudnessUpdateMs)
    {
        loudnessUpdateTime = now;
        const std::array<float, 4> slow { processor.shortTermLufs.load (std::memory_order_acquire),
                                          processor.momentaryLufs.load (std::memory_order_acquire),
                                          processor.integratedLufs.load (std::memory_order_acquire),
                                          processor.loudnessRangeLu.load (std::memory_order_acquire) };
        for (size_t i = 0; i < slow.size(); ++i)
            loudnessTexts[i] = VeltraneEditorTexts::loudnessText (slow[i]);
        repaint (loudnessStrip);
    }

    // 13. Knob dimming.
    if (enabledOn != lastEnabledOn || mixOn != lastMixOn)
    {
        lastEnabledOn = enabledOn;
        lastMixOn = mixOn;
        for (juce::Slider* knob : { &driveKnob, &inputHighPassKnob, &inputLowPassKnob,
                                    &outputHighPassKnob, &outputLowPassKnob, &mixKnob })
            knob->getProperties().set ("veltraneBypassed", ! active);
        repaint();
    }

    // 14. Fader value labels.
    inputLevelLabel.setText (VeltraneEditorTexts::faderValueText (in), juce::dontSendNotification);
    outputLevelLabel.setText (VeltraneEditorTexts::faderValueText (out), juce::dontSendNotification);

    // 15. Power button text.
    updateButtonText (powerButton, powerButton.getToggleState() ? "ON" : "OFF");

    // 16. Drive character.
    const int driveType = juce::roundToInt (parameterValue (ids::driveType));
    updateButtonText (driveModeButton, VeltraneEditorTexts::driveCharacterName (driveType));
    driveKnob.getProperties().set ("veltraneMudGlowActive", juce::jmin (driveKnob.getValue(), 100.0) > 0.0 && driveType == 2);
    driveKnob.repaint();

    // 17. Moving regions.
    if (! analyticsView)
    {
        for (const auto& r : vuRects)
            repaintExpanded (r, layout::meterRepaintMargin);
        for (const auto& r : gainReductionRects)
            repaintExpanded (r, layout::meterRepaintMargin);
    }
    repaint (loudnessStrip);
    repaint (digitalMeterRects[0]);
    repaint (digitalMeterRects[1]);
    autoGainMeasureButton.repaint();
    autoGainEngageButton.repaint();
    if (analyticsView)
        repaint (layout::scaled (layout::analyticsBand, uiScale));

    // 18. The value readout lingers a moment after its control is let go.
    updateReadout (juce::Time::getMillisecondCounter());
}
