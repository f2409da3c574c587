#pragma once

#include "editor/model/VeltraneFaderWatch.h"
#include "editor/shell/VeltraneHeaderBand.h"
#include "editor/shell/VeltraneLogoHotspot.h"
#include "editor/model/VeltraneMeasureBlink.h"
#include "editor/popups/VeltranePopupDismissListener.h"
#include "editor/popups/VeltraneSettingsOverlay.h"
#include "editor/popups/VeltraneStackedSelector.h"
#include "editor/shell/VeltraneTimingSlider.h"
#include "editor/shell/VeltraneFineSlider.h"
#include "editor/shell/VeltraneValueReadout.h"
#include "lookandfeel/VeltraneLookAndFeel.h"
#include "processor/VeltraneAudioProcessor.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>
#include <vector>

// The plug-in window: owns the controls, their attachments and the look-and-feel, places
// them from the design layout, and animates the display from the processor's published values.
class VeltraneAudioProcessorEditor : public juce::AudioProcessorEditor,
                                     public juce::Timer
{
public:
    explicit VeltraneAudioProcessorEditor (VeltraneAudioProcessor&);
    ~VeltraneAudioProcessorEditor() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void timerCallback() override;
    void mouseDown (const juce::MouseEvent&) override;
    bool keyPressed (const juce::KeyPress&) override;

    // What a change of compressor A's (0) or B's (1) threshold repaints: the knob with its
    // glow and scale.
    juce::Rectangle<int> thresholdRepaintArea (int index) const;

    // Undo and redo of the window's edits (parameters, presets, slots, paste, factory reset).
    bool undo();
    bool redo();

    // Opens the named list over the editor, re-targets the popup to it, or closes it when it
    // already shows that list.
    void showStackedSelector (const juce::String& name, juce::Rectangle<int> anchor, juce::StringArray items,
                              int selectedIndex, std::function<void (int)> onSelect, int rowHeight);
    void showSeriesThemeSelector();
    void selectFactoryPreset (int index);

    void captureSettings (std::vector<float>& out) const;
    void restoreSettings (const std::vector<float>& values);
    void selectSetting (int slot);
    void resetFactoryDefaults();

    // Keeps the window's position and sets the size of UI scale index (clamped to 0..2).
    void applyUiScaleIndex (int index);

private:
    friend class VeltraneEditorProbe;   // test access to the children and display state

    using SliderAttachment = juce::AudioProcessorValueTreeState::SliderAttachment;
    using ButtonAttachment = juce::AudioProcessorValueTreeState::ButtonAttachment;

    void configureFader (juce::Slider&, juce::Label& valueLabel, const juce::String& labelTooltip);
    void configureRotary (juce::Slider&, juce::Label& nameLabel, const juce::String& name, juce::Colour fill);
    void configureCompressorControls();
    void configureButtons();
    void createAttachments();
    void layoutStage (bool isOutput);
    void layoutCompressor (int index);

    void repaintExpanded (juce::Rectangle<int> area, int margin);

    // The value readout and fine control of every knob and fader.
    std::vector<VeltraneFineSlider*> fineSliders();
    void configureFineControl();
    void showReadout (VeltraneFineSlider&);
    void updateReadout (juce::uint32 now);
    bool closeOpenPopup();

    // What the window itself holds beside the parameters, so that an undo step can put it
    // back: slots, clipboard, preset shown, theme, size and Auto Gain target.
    struct Session
    {
        std::array<std::vector<float>, 3> slots;
        std::vector<float> clipboard;
        int activeSlot = 0, currentPresetIndex = 0;
        std::array<int, 3> slotPresetIndex {};
        juce::String presetLabel;
        bool pasteEnabled = false;
        int themeIndex = 0, uiScaleIndex = 1;
        juce::Point<int> windowSize;
        float autoGainTargetDb = -18.0f;

        bool operator== (const Session&) const;
        bool operator!= (const Session& other) const { return ! operator== (other); }
    };
    Session captureSession() const;
    void restoreSession (const Session&);

    // While it lives, every parameter change and every change of the window's own state
    // gathers into one undo step.
    class ScopedUndoStep
    {
    public:
        explicit ScopedUndoStep (VeltraneAudioProcessorEditor&);
        ~ScopedUndoStep();

    private:
        VeltraneAudioProcessorEditor& editor;
        const Session before;
        VeltraneEditHistory::ScopedStep step;
        JUCE_DECLARE_NON_COPYABLE (ScopedUndoStep)
    };

    // The instruments painted between the loudness strip and the bottom plate.
    void paintInstruments (juce::Graphics&);
    void drawVU (juce::Graphics&, juce::Rectangle<float> area, bool isOutput, int channel, bool isGainReduction);
    void drawStereoDigitalMeter (juce::Graphics&, juce::Rectangle<float> area, bool isOutput);
    void drawFaderScale (juce::Graphics&, juce::Rectangle<float> area);
    void drawCompressorPanel (juce::Graphics&, int index, juce::Rectangle<float> area);
    void drawCompressorAnalytics (juce::Graphics&, int index, juce::Rectangle<float> area);
    void drawSpectrumAnalytics (juce::Graphics&, juce::Rectangle<float> area, bool isOutput);
    void dropBackgroundCache();
    float parameterValue (const char* id) const;
    void setParameterValue (const char* id, float value);

    void closeStackedSelector();
    void chooseSeriesTheme (int row);
    void chooseDriveCharacter (int row);
    void chooseAutoGainTarget (int row);
    void popupDismissMouseDown (const juce::MouseEvent&);
    void logoClicked (const juce::MouseEvent&);
    void publishAnalyticsView();
    void toggleAnalyticsView();
    void resetLoudnessReadings();
    // Sets a button's text, repainting it only when the text changes.
    static void updateButtonText (juce::Button&, const juce::String&);

    void settingsClicked();
    void createSettingsOverlay();

    void copyClicked();
    void pasteClicked();
    void powerClicked();

    void measureClicked();
    void engageClicked();
    void compressorBypassClicked (int index);

    VeltraneAudioProcessor& processor;

    VeltraneLookAndFeel lookAndFeel;
    std::unique_ptr<VeltranePopupDismissListener> popupDismissListener;
    std::unique_ptr<VeltraneLogoHotspot> logoHotspot;

    VeltraneFineSlider inputFader, outputFader, driveKnob, inputHighPassKnob, inputLowPassKnob,
                       outputHighPassKnob, outputLowPassKnob, mixKnob;

    std::array<VeltraneTimingSlider, 2> thresholdKnobs, ratioKnobs;
    std::array<VeltraneTimingSlider, 4> timingKnobs;   // A attack, A release, B attack, B release
    std::array<VeltraneTimingSlider, 2> makeupKnobs;

    juce::Label inputLevelLabel, outputLevelLabel;
    // drive, input high-pass, input low-pass, output high-pass, output low-pass, mix
    std::array<juce::Label, 6> knobNameLabels;

    juce::TextButton powerButton { "ON" };
    std::array<juce::TextButton, 2> sidechainButtons;
    std::array<juce::TextButton, 2> autoMakeupButtons;
    juce::TextButton driveModeButton { "Ruz & Od" };
    juce::TextButton bypassButton { "BYPASS" };
    std::array<juce::TextButton, 2> compressorBypassButtons { juce::TextButton { "BYPASS A" }, juce::TextButton { "BYPASS B" } };
    juce::TextButton copyButton { "COPY" }, pasteButton { "PASTE" };
    std::array<juce::TextButton, 3> slotButtons { juce::TextButton { "A" }, juce::TextButton { "B" }, juce::TextButton { "C" } };
    juce::TextButton settingsButton { "S" };
    juce::TextButton autoGainTargetButton { "-18 dBu" };
    juce::TextButton autoGainMeasureButton { "MEASURE" };
    juce::TextButton autoGainEngageButton { "ENGAGE" };

    juce::Label presetNameLabel, inputSectionLabel, outputSectionLabel, compressionSectionLabel, autoGainSectionLabel;

    std::unique_ptr<SliderAttachment> inputFaderAttachment, outputFaderAttachment, driveAttachment,
                                      inputHighPassAttachment, inputLowPassAttachment,
                                      outputHighPassAttachment, outputLowPassAttachment, mixAttachment;
    std::array<std::unique_ptr<SliderAttachment>, 2> thresholdAttachments, ratioAttachments;
    std::array<std::unique_ptr<SliderAttachment>, 4> timingAttachments;
    std::array<std::unique_ptr<SliderAttachment>, 2> makeupAttachments;
    std::array<std::unique_ptr<ButtonAttachment>, 2> autoMakeupAttachments;
    std::unique_ptr<ButtonAttachment> powerAttachment;
    std::unique_ptr<juce::ParameterAttachment> bypassAttachment;   // toggled on while `enabled` is off
    std::array<std::unique_ptr<ButtonAttachment>, 2> sidechainAttachments;

    std::unique_ptr<VeltraneStackedSelector> stackedSelector;
    std::unique_ptr<VeltraneSettingsOverlay> settingsOverlay;   // created on first use
    juce::String stackedSelectorName;   // the list on show, empty when none

    std::array<std::vector<float>, 3> settingSlots;
    std::vector<float> settingsClipboard;
    int activeSlot = 0;
    int currentPresetIndex = 0;
    std::array<int, 3> slotPresetIndex { 0, -1, -1 };

    int seriesThemeIndex = 0;
    juce::int64 popupDismissTime = -1;   // mouse-down time of the click that closed the themes list

    std::array<juce::Rectangle<int>, 3> bayRects;
    std::array<juce::Rectangle<int>, 4> vuRects;
    std::array<juce::Rectangle<int>, 2> gainReductionRects, compressorAnalyticsRects, digitalMeterRects,
                                        faderScaleRects, compressorPanelRects;
    juce::Rectangle<int> bottomPlateRect;

    juce::Image backgroundCache;
    int backgroundCacheTheme = -1;
    int backgroundRebuildCount = 0;   // how often the static background was rendered
    VeltraneHeaderBand headerBand;    // the background with the header layers over it, per power-glow state

    float uiScale = 1.0f;

    // Display animation.
    bool analyticsView = false;
    std::array<bool, 2> autoMakeupOn { false, false };
    bool lastEnabledOn = true;
    bool lastMixOn = true;
    std::array<bool, 2> compressorActive { false, false };
    VeltraneFaderWatch faderWatch;   // the last input and output fader values seen
    float preEngageOutputGain = 0.0f;
    VeltraneMeasureBlink measureBlink;
    juce::uint32 loudnessUpdateTime = 0;

    std::array<juce::String, 6> loudnessTexts { "--", "--", "--", "--", "--", "--" };

    VeltraneValueReadout valueReadout;
    // True while the window itself switches `enabled` (undo, redo, the reset): the power
    // button's attachment reports such a switch as a click, which is not the user's.
    bool ignorePowerClicks = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VeltraneAudioProcessorEditor)
};
