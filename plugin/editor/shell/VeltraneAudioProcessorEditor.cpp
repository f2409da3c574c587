#include "editor/shell/VeltraneAudioProcessorEditor.h"

#include "editor/shell/VeltraneEditorLayout.h"
#include "editor/model/VeltraneEditorStateProperties.h"
#include "editor/shell/VeltraneEditorTexts.h"
#include "editor/popups/VeltraneSelectorLists.h"
#include "editor/model/VeltraneSettingParameters.h"
#include "VeltraneJuceGraphicsCompat.h"
#include "processor/parameters/VeltraneCompressorParameterIds.h"
#include "editor/shell/VeltraneWindowFit.h"
#include "processor/parameters/VeltraneParameterIds.h"

namespace
{
namespace ids = VeltraneParameterIds;
namespace layout = VeltraneEditorLayout;
namespace props = VeltraneEditorStateProperties;
namespace lists = VeltraneSelectorLists;

const juce::Colour labelColour (0xFFF1EEE8);
const juce::Colour filterFill (0xFF2367EF);
const juce::Colour driveFill (0xFFBB252D);
const juce::Colour mixFill (0xFFA344A5);

// Invisible compressor controls turn through 270 degrees centred on twelve o'clock.
constexpr float compressorArcStart = 1.25f * juce::MathConstants<float>::pi;
constexpr float compressorArcEnd = 2.75f * juce::MathConstants<float>::pi;

void configureLabel (juce::Label& label, float fontHeight, juce::Colour colour, juce::Justification justification)
{
    label.setFont (juce::FontOptions (fontHeight).withStyle ("Bold"));
    label.setColour (juce::Label::textColourId, colour);
    label.setJustificationType (justification);
    label.setInterceptsMouseClicks (false, false);
}

// A control without a text box that is dragged linearly at a fixed sensitivity.
void setUpDrag (juce::Slider& slider, juce::Slider::SliderStyle style, int dragSensitivity)
{
    slider.setSliderStyle (style);
    slider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    slider.setMouseDragSensitivity (dragSensitivity);
    slider.setVelocityBasedMode (false);
}

void setBoldFontHeight (juce::Label& label, float height)
{
    label.setFont (juce::FontOptions (height).withStyle ("Bold"));
}
} // namespace

VeltraneAudioProcessorEditor::VeltraneAudioProcessorEditor (VeltraneAudioProcessor& p)
    : juce::AudioProcessorEditor (p), processor (p)
{
    auto& state = processor.parameters.state;
    seriesThemeIndex = juce::jlimit (0, 5, (int) state.getProperty (props::seriesThemeIndex, 0));
    lookAndFeel.seriesThemeIndex = seriesThemeIndex;
    setLookAndFeel (&lookAndFeel);

    popupDismissListener = std::make_unique<VeltranePopupDismissListener>();
    popupDismissListener->onMouseDown = [this] (const juce::MouseEvent& e) { popupDismissMouseDown (e); };

    logoHotspot = std::make_unique<VeltraneLogoHotspot>();
    logoHotspot->setOpaque (false);
    logoHotspot->onClick = [this] (const juce::MouseEvent& e) { logoClicked (e); };
    addAndMakeVisible (*logoHotspot);

    publishAnalyticsView();

    setOpaque (true);
    setResizable (false, false);
    const auto smallest = layout::windowSizeForUiScaleIndex (0);
    const auto largest = layout::windowSizeForUiScaleIndex (layout::numUiScales - 1);
    setResizeLimits (smallest.x, smallest.y, largest.x, largest.y);
    applyUiScaleIndex ((int) state.getProperty (props::uiScaleIndex, layout::defaultUiScaleIndex));

    configureFader (inputFader, inputLevelLabel, "INPUT LEVEL");
    configureFader (outputFader, outputLevelLabel, "OUTPUT LEVEL");

    using KnobRole = VeltraneKnobRole;
    configureRotary (inputHighPassKnob, KnobRole::highPass, knobNameLabels[1], "HIGH PASS", filterFill);
    configureRotary (inputLowPassKnob, KnobRole::lowPass, knobNameLabels[2], "LOW PASS", filterFill);
    configureRotary (driveKnob, KnobRole::drive, knobNameLabels[0], "SHAPER", driveFill);
    configureRotary (outputHighPassKnob, KnobRole::highPass, knobNameLabels[3], "HIGH PASS", filterFill);
    configureRotary (outputLowPassKnob, KnobRole::lowPass, knobNameLabels[4], "LOW PASS", filterFill);
    configureRotary (mixKnob, KnobRole::mix, knobNameLabels[5], "MIX", mixFill);

    configureCompressorControls();

    autoMakeupAttachments[0] = std::make_unique<ButtonAttachment> (processor.parameters, ids::compressorAAutoMakeup, autoMakeupButtons[0]);
    autoMakeupAttachments[1] = std::make_unique<ButtonAttachment> (processor.parameters, ids::compressorBAutoMakeup, autoMakeupButtons[1]);
    configureButtons();
    autoGainTargetButton.setButtonText (VeltraneEditorTexts::autoGainTargetText (processor.requests().autoGain.targetDb.load()));

    configureLabel (presetNameLabel, 22.0f, labelColour, juce::Justification::centredLeft);
    addAndMakeVisible (presetNameLabel);
    configurePresetControls();
    pasteButton.setEnabled (false);

    driveModeButton.setLookAndFeel (&lookAndFeel);
    driveModeButton.setComponentID ("driveMode");
    addAndMakeVisible (driveModeButton);
    driveModeButton.setButtonText (VeltraneEditorTexts::driveCharacterName (juce::roundToInt (parameterValue (ids::driveType))));
    driveModeButton.onClick = [this]
    {
        showStackedSelector (lists::driveMode, driveModeButton.getBounds(), lists::driveCharacterNames(),
                             juce::jlimit (0, 3, juce::roundToInt (parameterValue (ids::driveType))),
                             [this] (int row) { chooseDriveCharacter (row); }, driveModeButton.getHeight());
    };

    const std::pair<juce::Label*, const char*> sections[] = {
        { &inputSectionLabel, "I N P U T" }, { &outputSectionLabel, "O U T P U T" },
        { &compressionSectionLabel, "C O M P R E S S I O N" }, { &autoGainSectionLabel, "A U T O   G A I N" },
    };
    for (auto [label, text] : sections)
    {
        label->setText (text, juce::dontSendNotification);
        configureLabel (*label, 22.5f, labelColour, juce::Justification::centred);
        addAndMakeVisible (*label);
    }

    createAttachments();

    compressorBypassButtons[0].onClick = [this] { compressorBypassClicked (0); };
    compressorBypassButtons[1].onClick = [this] { compressorBypassClicked (1); };

    for (auto& slot : slots.values)
        captureSettings (slot);

    autoGain.resetFaders ((float) inputFader.getValue(), (float) outputFader.getValue());

    configureFineControl();

    resized();
    refreshDisplay();
    startTimerHz (VeltraneTickPace::activeHz);
}

VeltraneAudioProcessorEditor::~VeltraneAudioProcessorEditor()
{
    if (popupDismissListener != nullptr)
        juce::Desktop::getInstance().removeGlobalMouseListener (popupDismissListener.get());

    processor.requests().analyticsActive.store (false);

    // Every slider and button was given the look-and-feel.
    for (auto* child : getChildren())
        if (dynamic_cast<juce::Slider*> (child) != nullptr || dynamic_cast<juce::Button*> (child) != nullptr)
            child->setLookAndFeel (nullptr);

    setLookAndFeel (nullptr);
}

//==============================================================================
void VeltraneAudioProcessorEditor::configureFader (juce::Slider& slider, juce::Label& valueLabel,
                                                   const juce::String& labelTooltip)
{
    setUpDrag (slider, juce::Slider::LinearVertical, 105);
    slider.setLookAndFeel (&lookAndFeel);
    slider.setColour (juce::Slider::thumbColourId, labelColour);
    addAndMakeVisible (slider);

    valueLabel.setText ("0.0 dB", juce::dontSendNotification);
    configureLabel (valueLabel, 17.0f, labelColour, juce::Justification::centred);
    valueLabel.setTooltip (labelTooltip);
    addAndMakeVisible (valueLabel);
}

void VeltraneAudioProcessorEditor::configureRotary (VeltraneKnob& knob, VeltraneKnobRole role, juce::Label& nameLabel,
                                                    const juce::String& name, juce::Colour fill)
{
    setUpDrag (knob, juce::Slider::RotaryHorizontalVerticalDrag, 95);
    knob.setLookAndFeel (&lookAndFeel);
    knob.setColour (juce::Slider::rotarySliderFillColourId, fill);

    auto look = knob.look();
    look.role = role;
    look.glowScale = uiScale;
    knob.setLook (look);
    addAndMakeVisible (knob);

    nameLabel.setText (name, juce::dontSendNotification);
    configureLabel (nameLabel, 16.0f, labelColour, juce::Justification::centred);
    if (role == VeltraneKnobRole::drive || role == VeltraneKnobRole::mix)
        addAndMakeVisible (nameLabel);
}

void VeltraneAudioProcessorEditor::configureCompressorControls()
{
    struct Control
    {
        VeltraneTimingSlider& slider;
        std::unique_ptr<SliderAttachment>& attachment;
        const char* parameterId;
        double maximum, step;
    };

    // What the panels show follows from the parameters at the next display update.
    Control controls[] = {
        { thresholdKnobs[0], thresholdAttachments[0], ids::compressorAThreshold, 1.0, 0.001 },
        { thresholdKnobs[1], thresholdAttachments[1], ids::compressorBThreshold, 1.0, 0.001 },
        { ratioKnobs[0], ratioAttachments[0], ids::compressorARatio, 5.0, 1.0 },
        { ratioKnobs[1], ratioAttachments[1], ids::compressorBRatio, 5.0, 1.0 },
        { timingKnobs[0], timingAttachments[0], ids::compressorAAttack, 1.0, 0.001 },
        { timingKnobs[1], timingAttachments[1], ids::compressorARelease, 1.0, 0.001 },
        { timingKnobs[2], timingAttachments[2], ids::compressorBAttack, 1.0, 0.001 },
        { timingKnobs[3], timingAttachments[3], ids::compressorBRelease, 1.0, 0.001 },
        { makeupKnobs[0], makeupAttachments[0], ids::compressorAMakeup, 12.0, 0.1 },
        { makeupKnobs[1], makeupAttachments[1], ids::compressorBMakeup, 12.0, 0.1 },
    };

    for (auto& c : controls)
    {
        c.slider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
        c.slider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
        c.slider.setRange (0.0, c.maximum, c.step);
        c.slider.setRotaryParameters (compressorArcStart, compressorArcEnd, true);
        c.slider.setLookAndFeel (&lookAndFeel);
        addAndMakeVisible (c.slider);
        c.attachment = std::make_unique<SliderAttachment> (processor.parameters, c.parameterId, c.slider);
    }
}

void VeltraneAudioProcessorEditor::configureButtons()
{
    struct ButtonSetup
    {
        juce::TextButton& button;
        const char* componentId;
        int clickingToggles;   // 1 yes, 0 no, -1 left at the default
        const char* tooltip;
    };

    const ButtonSetup setups[] = {
        { powerButton, "power", 1, "Click to bypass. Shift-click to restore all factory defaults." },
        { compressorBypassButtons[0], "compressorBypass", 1, nullptr },
        { compressorBypassButtons[1], "compressorBypass", 1, nullptr },
        { autoGainTargetButton, "autoGainTarget", -1, "Select the sample-peak target for Auto Gain" },
        { autoGainMeasureButton, "autoGainMeasure", 0, nullptr },
        { autoGainEngageButton, "autoGainEngage", 0, nullptr },
        { bypassButton, "globalBypass", 1, nullptr },
        { copyButton, "settingsCopy", -1, "Copy all settings except the input and output faders" },
        { pasteButton, "settingsPaste", -1, "Paste copied settings; input and output faders are unchanged" },
        { slotButtons[0], "presetSlotA", 0, nullptr },
        { slotButtons[1], "presetSlotB", 0, nullptr },
        { slotButtons[2], "presetSlotC", 0, nullptr },
        { settingsButton, "settingsMenu", -1, "Open plug-in settings" },
        { sidechainButtons[0], "filterSidechain", 1, "Route the input high-pass filter to Compressor A's detector only" },
        { sidechainButtons[1], "filterSidechain", 1, "Route the input low-pass filter to Compressor A's detector only" },
        { autoMakeupButtons[0], "compressorAutoMakeup", 1, "Automatically compensate Compressor A's gain reduction" },
        { autoMakeupButtons[1], "compressorAutoMakeup", 1, "Automatically compensate Compressor B's gain reduction" },
    };

    for (const auto& s : setups)
    {
        s.button.setLookAndFeel (&lookAndFeel);
        addAndMakeVisible (s.button);
        s.button.setComponentID (s.componentId);
        if (s.clickingToggles >= 0)
            s.button.setClickingTogglesState (s.clickingToggles == 1);
        if (s.tooltip != nullptr)
            s.button.setTooltip (s.tooltip);
    }

    autoMakeupButtons[0].setButtonText ({});
    autoMakeupButtons[1].setButtonText ({});

    powerButton.setToggleState (true, juce::dontSendNotification);
    slotButtons[0].setToggleState (true, juce::dontSendNotification);

    autoGainMeasureButton.onClick = [this] { autoGain.measure (parameterValue (ids::enabled) >= 0.5f); };
    autoGainEngageButton.onClick = [this] { autoGain.engageOrRelease ((float) outputFader.getValue()); };
    autoGainTargetButton.onClick = [this]
    {
        showStackedSelector (lists::autoGainTarget, autoGainTargetButton.getBounds(), lists::autoGainTargetNames(),
                             lists::nearestAutoGainTargetIndex (processor.requests().autoGain.targetDb.load()),
                             [this] (int row) { chooseAutoGainTarget (row); }, juce::roundToInt (48.0f * uiScale));
    };

    powerButton.onClick = [this] { powerClicked(); };
    copyButton.onClick = [this] { copyClicked(); };
    pasteButton.onClick = [this] { pasteClicked(); };
    settingsButton.onClick = [this] { settingsClicked(); };
    for (size_t i = 0; i < slotButtons.size(); ++i)
        slotButtons[i].onClick = [this, i] { selectSetting ((int) i); };
}

void VeltraneAudioProcessorEditor::createAttachments()
{
    auto& tree = processor.parameters;
    inputFaderAttachment = std::make_unique<SliderAttachment> (tree, ids::inputGain, inputFader);
    outputFaderAttachment = std::make_unique<SliderAttachment> (tree, ids::outputGain, outputFader);
    driveAttachment = std::make_unique<SliderAttachment> (tree, ids::inputDrive, driveKnob);
    inputHighPassAttachment = std::make_unique<SliderAttachment> (tree, ids::inputHP, inputHighPassKnob);
    inputLowPassAttachment = std::make_unique<SliderAttachment> (tree, ids::inputLP, inputLowPassKnob);
    outputHighPassAttachment = std::make_unique<SliderAttachment> (tree, ids::outputHP, outputHighPassKnob);
    outputLowPassAttachment = std::make_unique<SliderAttachment> (tree, ids::outputLP, outputLowPassKnob);
    mixAttachment = std::make_unique<SliderAttachment> (tree, ids::mix, mixKnob);

    powerAttachment = std::make_unique<ButtonAttachment> (tree, ids::enabled, powerButton);
    sidechainAttachments[0] = std::make_unique<ButtonAttachment> (tree, ids::inputHPSidechain, sidechainButtons[0]);
    sidechainAttachments[1] = std::make_unique<ButtonAttachment> (tree, ids::inputLPSidechain, sidechainButtons[1]);
    // BYPASS is lit while the strip is off: its toggle is the inverse of `enabled`.
    bypassButton.setComponentID ("globalBypass");
    bypassButton.setClickingTogglesState (true);
    if (auto* enabledParameter = tree.getParameter (ids::enabled))
    {
        bypassAttachment = std::make_unique<juce::ParameterAttachment> (*enabledParameter, [this] (float value)
        {
            bypassButton.setToggleState (value < 0.5f, juce::dontSendNotification);
        });
        bypassAttachment->sendInitialUpdate();
        bypassButton.onClick = [this] { bypassAttachment->setValueAsCompleteGesture (bypassButton.getToggleState() ? 0.0f : 1.0f); };
    }
}

juce::Rectangle<int> VeltraneAudioProcessorEditor::thresholdRepaintArea (int index) const
{
    // A threshold is one of its panel's values: the panel repaints to its full reach, which
    // holds the knob's glow halo and its scale's captions.
    return compressorPanelReach (juce::jlimit (0, 1, index));
}

void VeltraneAudioProcessorEditor::applyUiScaleIndex (int index)
{
    // The size is a saved choice: what the window shows is what the state holds. A size that
    // does not fit the display gives way to the largest one that does.
    const auto clamped = juce::jlimit (0, layout::numUiScales - 1, index);
    const auto fitting = VeltraneWindowFit::fittingUiScaleIndex (clamped, VeltraneWindowFit::usableAreaFor (*this));
    processor.parameters.state.setProperty (props::uiScaleIndex, fitting, nullptr);
    const auto size = layout::windowSizeForUiScaleIndex (fitting);
    setSize (size.x, size.y);
}

void VeltraneAudioProcessorEditor::captureSettings (std::vector<float>& out) const
{
    VeltraneSettingParameters::capture (processor.parameters, out);
}

//==============================================================================
void VeltraneAudioProcessorEditor::repaintExpanded (juce::Rectangle<int> area, int margin)
{
    repaint (area.expanded (margin).getIntersection (getLocalBounds()));
}

float VeltraneAudioProcessorEditor::parameterValue (const char* id) const
{
    if (const auto* value = processor.parameters.getRawParameterValue (id))
        return value->load();
    return 0.0f;
}

void VeltraneAudioProcessorEditor::setParameterValue (const char* id, float value)
{
    if (auto* parameter = processor.parameters.getParameter (id))
    {
        parameter->beginChangeGesture();
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
        parameter->endChangeGesture();
    }
}

//==============================================================================
void VeltraneAudioProcessorEditor::compressorBypassClicked (int index)
{
    const auto i = (size_t) index;
    setParameterValue (veltraneCompressorParameterIds[i].bypassed, compressorBypassButtons[i].getToggleState() ? 1.0f : 0.0f);
}

//==============================================================================
void VeltraneAudioProcessorEditor::resized()
{
    background.drop();
    uiScale = layout::uiScaleForWidth (getWidth());

    for (auto* knob : { &inputHighPassKnob, &inputLowPassKnob, &driveKnob, &outputHighPassKnob, &outputLowPassKnob, &mixKnob })
    {
        auto look = knob->look();
        look.glowScale = uiScale;
        knob->setLook (look);
    }

    for (auto* control : fineSliders())
        control->setFullRangeDragPixels (VeltraneFineSlider::knobDragPixelsAtFullSize * uiScale);

    auto place = [this] (juce::Component& c, layout::DesignRect r) { c.setBounds (layout::scaled (r, uiScale)); };

    for (size_t i = 0; i < bayRects.size(); ++i)
        bayRects[i] = layout::scaled (layout::bays[i], uiScale);
    for (size_t i = 0; i < 2; ++i)
    {
        gainReductionRects[i] = layout::scaled (layout::gainReductionMeters[i], uiScale);
        compressorAnalyticsRects[i] = layout::scaled (layout::compressorAnalytics[i], uiScale);
        compressorPanelRects[i] = layout::scaled (layout::compressorPanels[i], uiScale);
    }
    bottomPlateRect = layout::scaled (layout::bottomPlate, uiScale);

    place (powerButton, layout::powerButton);
    place (presetNameLabel, layout::presetNameLabel);
    setBoldFontHeight (presetNameLabel, layout::presetNameFontHeight * uiScale);
    layoutPresetControls();
    place (copyButton, layout::copyButton);
    place (pasteButton, layout::pasteButton);
    for (size_t i = 0; i < slotButtons.size(); ++i)
        place (slotButtons[i], layout::slotButtons[i]);
    place (settingsButton, layout::settingsButton);
    if (logoHotspot != nullptr)
        place (*logoHotspot, layout::logoHotspot);

    layoutStage (false);
    layoutStage (true);

    place (sidechainButtons[0], layout::sidechainButtons[0]);
    place (sidechainButtons[1], layout::sidechainButtons[1]);
    place (driveModeButton, layout::driveModeButton);
    place (bypassButton, layout::bypassButton);
    bypassButton.setVisible (true);
    bypassButton.setAlpha (1.0f);
    bypassButton.toFront (false);

    const std::array<juce::Label*, 4> sections { &inputSectionLabel, &outputSectionLabel,
                                                 &compressionSectionLabel, &autoGainSectionLabel };
    for (size_t i = 0; i < sections.size(); ++i)
        place (*sections[i], layout::sectionLabels[i]);
    for (auto* label : sections)
        setBoldFontHeight (*label, layout::sectionLabelFontHeight * uiScale);

    place (autoGainTargetButton, layout::autoGainButtons[0]);
    place (autoGainMeasureButton, layout::autoGainButtons[1]);
    place (autoGainEngageButton, layout::autoGainButtons[2]);

    layoutCompressor (0);
    layoutCompressor (1);

    bypassButton.toFront (false);

    if (settingsOverlay != nullptr)
    {
        settingsOverlay->setBounds (getLocalBounds());
        if (settingsOverlay->isVisible())
            settingsOverlay->toFront (false);
    }
}

void VeltraneAudioProcessorEditor::layoutStage (bool isOutput)
{
    const auto stage = layout::stage (isOutput);
    const size_t side = isOutput ? 1 : 0;

    vuRects[side * 2] = layout::scaled (stage.vuLeft, uiScale);
    vuRects[side * 2 + 1] = layout::scaled (stage.vuRight, uiScale);
    digitalMeterRects[side] = layout::scaled (stage.digitalMeter, uiScale);

    auto& fader = isOutput ? outputFader : inputFader;
    auto& valueLabel = isOutput ? outputLevelLabel : inputLevelLabel;
    fader.setBounds (layout::scaled (stage.fader, uiScale));
    faderScaleRects[side] = layout::scaled (stage.faderScale, uiScale);
    valueLabel.setBounds (layout::scaled (stage.faderValueLabel, uiScale));
    setBoldFontHeight (valueLabel, layout::faderValueFontHeight * uiScale);
    valueLabel.setText (VeltraneEditorTexts::faderValueText ((float) fader.getValue()), juce::dontSendNotification);

    const std::array<juce::Slider*, 3> knobs = isOutput
        ? std::array<juce::Slider*, 3> { &outputHighPassKnob, &outputLowPassKnob, &mixKnob }
        : std::array<juce::Slider*, 3> { &inputHighPassKnob, &inputLowPassKnob, &driveKnob };
    const std::array<juce::Label*, 3> names = isOutput
        ? std::array<juce::Label*, 3> { &knobNameLabels[3], &knobNameLabels[4], &knobNameLabels[5] }
        : std::array<juce::Label*, 3> { &knobNameLabels[1], &knobNameLabels[2], &knobNameLabels[0] };

    for (size_t i = 0; i < 3; ++i)
    {
        const bool bigKnob = i == 2;
        knobs[i]->setBounds (layout::scaled (stage.knobs[i], uiScale));
        names[i]->setBounds (layout::scaled (stage.knobNameLabels[i], uiScale));
        setBoldFontHeight (*names[i], (bigKnob ? layout::bigKnobNameFontHeight : layout::filterNameFontHeight) * uiScale);
        names[i]->setVisible (bigKnob);
    }
}

void VeltraneAudioProcessorEditor::layoutCompressor (int index)
{
    const auto i = (size_t) index;
    const auto c = layout::compressor (index);

    compressorBypassButtons[i].setBounds (layout::scaled (c.bypassButton, uiScale));
    thresholdKnobs[i].setBounds (layout::scaled (c.threshold, uiScale));
    timingKnobs[i * 2].setBounds (layout::scaled (c.attack, uiScale));
    timingKnobs[i * 2 + 1].setBounds (layout::scaled (c.release, uiScale));
    ratioKnobs[i].setBounds (layout::scaled (c.ratio, uiScale));
    makeupKnobs[i].setBounds (layout::scaled (c.makeup, uiScale));
    autoMakeupButtons[i].setBounds (layout::scaled (c.autoMakeupButton, uiScale));
    autoMakeupButtons[i].toFront (false);
}
