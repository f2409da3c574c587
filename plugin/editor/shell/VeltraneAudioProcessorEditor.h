#pragma once

#include "editor/model/VeltraneDisplayChanges.h"
#include "editor/model/VeltraneDisplayModel.h"
#include "editor/shell/VeltraneAutoGainControl.h"
#include "editor/shell/VeltraneBackgroundCache.h"
#include "editor/shell/VeltranePresetMark.h"
#include "editor/shell/VeltraneSettingSlots.h"
#include "editor/shell/VeltranePictureHolds.h"
#include "editor/shell/VeltraneHeaderBand.h"
#include "editor/shell/VeltraneStillPiece.h"
#include "editor/shell/VeltraneLogoHotspot.h"
#include "editor/popups/VeltranePopupDismissListener.h"
#include "editor/popups/VeltraneSettingsOverlay.h"
#include "editor/popups/VeltraneStackedSelector.h"
#include "editor/shell/VeltraneTickPace.h"
#include "editor/shell/VeltraneTimingSlider.h"
#include "lookandfeel/VeltraneButton.h"
#include "lookandfeel/VeltraneKnob.h"
#include "editor/shell/VeltraneFineSlider.h"
#include "editor/shell/VeltraneValueReadout.h"
#include "lookandfeel/VeltraneLookAndFeel.h"
#include "editor/popups/VeltranePresetNameField.h"
#include "presets/VeltranePresetCatalogue.h"
#include "presets/VeltranePresetValues.h"
#include "processor/VeltraneAudioProcessor.h"
#include "processor/parameters/VeltraneParameterIds.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>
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

    // What a change of compressor A's (0) or B's (1) threshold repaints: its panel's whole
    // reach, glow and scale included.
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

    // Presets: index into the catalogue of factory and user presets. A preset that cannot be
    // read changes nothing.
    void selectPreset (int index);
    void stepPreset (int delta);
    // Sets a preset's values; every preset load goes through here.
    void applyPresetValues (const VeltranePresetValues::List&);

    void captureSettings (std::vector<float>& out) const;
    void restoreSettings (const std::vector<float>& values);
    void selectSetting (int slot);
    void resetFactoryDefaults();

    // Keeps the window's position and sets the size of UI scale index (clamped to 0..2), which
    // the saved state then holds.
    void applyUiScaleIndex (int index);

    // The clock behind the display's timing (blinks, the pace of the slow read-outs).
    using MillisecondClock = std::function<juce::uint32()>;
    void setMillisecondClock (MillisecondClock);

    // What the window shows now: the state of the last display update.
    const VeltraneDisplayState& displayState() const noexcept { return shown; }

    const VeltraneBackgroundCache& backgroundCache() const noexcept { return background; }
    const VeltraneAutoGainControl& autoGainControl() const noexcept { return autoGain; }
    const VeltraneSettingSlots& settingSlots() const noexcept { return slots; }

private:
    friend class VeltraneEditorProbe;   // test access to the children and display state

    using SliderAttachment = juce::AudioProcessorValueTreeState::SliderAttachment;
    using ButtonAttachment = juce::AudioProcessorValueTreeState::ButtonAttachment;

    void configureFader (juce::Slider&, juce::Label& valueLabel, const juce::String& labelTooltip);
    void configureRotary (VeltraneKnob&, VeltraneKnobRole, juce::Label& nameLabel, const juce::String& name, juce::Colour fill);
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
        VeltraneSettingSlots slots;
        int currentPresetIndex = 0;
        juce::String presetLabel;
        juce::String presetLabelText; // without the modified mark
        VeltranePresetValues::List presetReference;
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

    // The display update: the model's new state onto the controls, and a repaint of exactly
    // the painted parts whose values changed.
    void showOnControls (const VeltraneDisplayState&);
    void repaintChanges (const VeltraneDisplayChanges&);
    void refreshDisplay();   // a new state without comparing, for a window about to repaint whole

    // The layers of the still picture (or of a piece of it), and those painted over it on every repaint.
    struct StillLayers
    {
        bool litDigitalMeters = false;   // every segment lit, for the meters' lit bands
        bool compressorPanels = false;   // the panels as their settings show them
    };
    void paintStillLayers (juce::Graphics&, StillLayers);
    void paintStillInstruments (juce::Graphics&, StillLayers);
    void paintInstruments (juce::Graphics&);
    float parameterValue (const char* id) const;
    void setParameterValue (const char* id, float value);

    void closeStackedSelector();
    void chooseSeriesTheme (int row);
    void applySeriesTheme (int index);
    // Theme and size follow the saved state, which a host may restore while the window is open.
    void followSavedChoices();
    void chooseDriveCharacter (int row);
    void chooseAutoGainTarget (int row);
    void popupDismissMouseDown (const juce::MouseEvent&);
    void logoClicked (const juce::MouseEvent&);
    void publishAnalyticsView();
    void toggleAnalyticsView();
    void resetLoudnessReadings();
    // Sets a button's text, repainting it only when the text changes.
    static void updateButtonText (juce::Button&, const juce::String&);
    juce::Rectangle<int> compressorPanelReach (int index) const;

    void settingsClicked();
    void createSettingsOverlay();

    void configurePresetControls();
    void layoutPresetControls();
    void showPresetList();
    void choosePresetListRow (int row, int firstActionRow);
    int presetListRowHeight (int rows) const;
    juce::Rectangle<int> presetListBounds (int contentHeight, int rowHeight) const;
    // Reads the user's presets again and follows the current and the slots' presets by name,
    // a renamed one to its new name.
    void refreshPresetCatalogue (const juce::String& renamedFrom = {}, const juce::String& renamedTo = {});
    // The label shows text; the modified mark appears while any value of reference has changed.
    void showPresetLabel (const juce::String& text, VeltranePresetValues::List reference);
    void updatePresetLabel();
    void showPresetNameField (VeltranePresetNameField::Request);
    void showSavePresetField();
    void showRenamePresetField();
    void showDeletePresetField();
    void openPresetFolder();
    // After a save or rename: the named user preset becomes the current one without being applied.
    void adoptUserPreset (const juce::String& path, VeltranePresetValues::List reference);

    void copyClicked();
    void pasteClicked();
    void powerClicked();

    void compressorBypassClicked (int index);

    VeltraneAudioProcessor& processor;
    VeltranePictureHolds pictures;   // first in, last out: everything painted may use it

    VeltraneLookAndFeel lookAndFeel;
    std::unique_ptr<VeltranePopupDismissListener> popupDismissListener;
    std::unique_ptr<VeltraneLogoHotspot> logoHotspot;

    VeltraneFineSlider inputFader, outputFader;
    VeltraneFineSlider driveKnob, inputHighPassKnob, inputLowPassKnob, outputHighPassKnob, outputLowPassKnob, mixKnob;

    std::array<VeltraneTimingSlider, 2> thresholdKnobs, ratioKnobs;
    std::array<VeltraneTimingSlider, 4> timingKnobs;   // A attack, A release, B attack, B release
    std::array<VeltraneTimingSlider, 2> makeupKnobs;

    juce::Label inputLevelLabel, outputLevelLabel;
    // drive, input high-pass, input low-pass, output high-pass, output low-pass, mix
    std::array<juce::Label, 6> knobNameLabels;

    using Role = VeltraneButtonRole;
    VeltraneButton powerButton { "ON", Role::power };
    std::array<VeltraneButton, 2> sidechainButtons { VeltraneButton { {}, Role::sidechain }, VeltraneButton { {}, Role::sidechain } };
    std::array<VeltraneButton, 2> autoMakeupButtons { VeltraneButton { {}, Role::autoMakeup }, VeltraneButton { {}, Role::autoMakeup } };
    VeltraneButton driveModeButton { "Ruz & Od", Role::driveMode };
    VeltraneButton bypassButton { "BYPASS", Role::globalBypass };
    std::array<VeltraneButton, 2> compressorBypassButtons { VeltraneButton { "BYPASS A", Role::compressorBypass },
                                                            VeltraneButton { "BYPASS B", Role::compressorBypass } };
    VeltraneButton copyButton { "COPY" }, pasteButton { "PASTE" };
    std::array<VeltraneButton, 3> slotButtons { VeltraneButton { "A", Role::settingSlot }, VeltraneButton { "B", Role::settingSlot },
                                                VeltraneButton { "C", Role::settingSlot } };
    VeltraneButton settingsButton { "S" };
    VeltraneButton autoGainTargetButton { "-18 dBu", Role::autoGainTarget };
    VeltraneButton autoGainMeasureButton { "MEASURE", Role::autoGainMeasure };
    VeltraneButton autoGainEngageButton { "ENGAGE", Role::autoGainEngage };

    juce::ArrowButton presetPreviousButton { "presetPrevious", 0.5f, juce::Colour (0xFFF1EEE8) };
    juce::ArrowButton presetNextButton { "presetNext", 0.0f, juce::Colour (0xFFF1EEE8) };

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
    std::unique_ptr<VeltranePresetNameField> presetNameField;   // created on first use
    juce::String stackedSelectorName;   // the list on show, empty when none

    VeltraneSettingSlots slots;
    int currentPresetIndex = 0;   // into presetCatalogue; factory presets are 0..10

    VeltranePresetCatalogue presetCatalogue;
    VeltranePresetMark presetMark { processor.parameters };

    int seriesThemeIndex = 0;
    juce::int64 popupDismissTime = -1;   // mouse-down time of the click that closed the themes list

    std::array<juce::Rectangle<int>, 3> bayRects;
    std::array<juce::Rectangle<int>, 4> vuRects;
    std::array<juce::Rectangle<int>, 2> gainReductionRects, compressorAnalyticsRects, digitalMeterRects,
                                        faderScaleRects, compressorPanelRects;
    juce::Rectangle<int> bottomPlateRect;

    VeltraneBackgroundCache background;
    VeltraneStillPanel stillPanel;    // the background with the layers that seldom change over it
    std::array<VeltraneStillPiece<VeltraneCompressorPanel::Values>, 2> compressorPanelPieces;
    std::array<VeltraneStillPiece<bool>, 2> litMeterPieces;

    float uiScale = 1.0f;

    // Display.
    bool analyticsView = false;
    MillisecondClock clock { [] { return juce::Time::getMillisecondCounter(); } };
    VeltraneDisplayModel displayModel { processor };
    VeltraneDisplayState shown;      // what the last update showed, and what paint() paints
    VeltraneTickPace tickPace;
    VeltraneAutoGainControl autoGain { processor, [this] (float db) { setParameterValue (VeltraneParameterIds::outputGain, db); } };

    VeltraneValueReadout valueReadout;
    // True while the window itself switches `enabled` (undo, redo, the reset): the power
    // button's attachment reports such a switch as a click, which is not the user's.
    bool ignorePowerClicks = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VeltraneAudioProcessorEditor)
};
