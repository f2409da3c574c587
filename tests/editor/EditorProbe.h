#pragma once

#include "editor/shell/VeltraneAudioProcessorEditor.h"

// Test access to the editor's children and display state.
class VeltraneEditorProbe
{
public:
    explicit VeltraneEditorProbe (VeltraneAudioProcessorEditor& e) : editor (e) {}

    juce::TextButton& power() { return editor.powerButton; }
    juce::TextButton& bypass() { return editor.bypassButton; }
    juce::TextButton& measure() { return editor.autoGainMeasureButton; }
    juce::TextButton& engage() { return editor.autoGainEngageButton; }
    juce::TextButton& driveMode() { return editor.driveModeButton; }
    juce::TextButton& autoGainTarget() { return editor.autoGainTargetButton; }
    juce::TextButton& paste() { return editor.pasteButton; }
    juce::TextButton& copy() { return editor.copyButton; }
    juce::TextButton& settings() { return editor.settingsButton; }
    juce::TextButton& slot (size_t i) { return editor.slotButtons[i]; }
    juce::TextButton& sidechain (size_t i) { return editor.sidechainButtons[i]; }
    juce::TextButton& autoMakeup (size_t i) { return editor.autoMakeupButtons[i]; }
    juce::TextButton& compressorBypass (size_t i) { return editor.compressorBypassButtons[i]; }
    juce::Slider& makeup (size_t i) { return editor.makeupKnobs[i]; }
    juce::Slider& inputHighPass() { return editor.inputHighPassKnob; }
    juce::Slider& ratio (size_t i) { return editor.ratioKnobs[i]; }
    juce::Slider& threshold (size_t i) { return editor.thresholdKnobs[i]; }
    juce::Slider& inputFader() { return editor.inputFader; }
    juce::Slider& outputFader() { return editor.outputFader; }
    juce::Slider& driveKnob() { return editor.driveKnob; }
    juce::Slider& mixKnob() { return editor.mixKnob; }
    juce::Label& inputLevel() { return editor.inputLevelLabel; }
    juce::Label& presetName() { return editor.presetNameLabel; }

    VeltraneLogoHotspot& logo() { return *editor.logoHotspot; }
    VeltranePopupDismissListener& dismissListener() { return *editor.popupDismissListener; }
    VeltraneStackedSelector* selector() { return editor.stackedSelector.get(); }
    VeltraneSettingsOverlay* overlay() { return editor.settingsOverlay.get(); }
    bool selectorShowing() const { return editor.stackedSelector != nullptr && editor.stackedSelector->isVisible(); }
    const juce::String& selectorName() const { return editor.stackedSelectorName; }
    juce::int64 popupDismissTime() const { return editor.popupDismissTime; }

    int themeIndex() const { return editor.lookAndFeel.seriesThemeIndex; }
    int editorThemeIndex() const { return editor.seriesThemeIndex; }
    float uiScale() const { return editor.uiScale; }
    const std::array<std::vector<float>, 3>& slots() const { return editor.settingSlots; }
    int activeSlot() const { return editor.activeSlot; }
    bool clipboardEmpty() const { return editor.settingsClipboard.empty(); }
    int currentPresetIndex() const { return editor.currentPresetIndex; }
    bool analyticsView() const { return editor.analyticsView; }
    std::array<juce::Rectangle<int>, 3> bays() const { return editor.bayRects; }
    std::array<juce::Rectangle<int>, 2> faderScales() const { return editor.faderScaleRects; }
    const std::array<juce::String, 6>& loudnessTexts() const { return editor.loudnessTexts; }
    bool backgroundCached() const { return editor.backgroundCache.isValid(); }
    int backgroundRebuilds() const { return editor.backgroundRebuildCount; }
    float lastOutputFaderValue() const { return editor.faderWatch.lastOutputValue(); }

    void tick() { editor.timerCallback(); }

    // What the themes list does when a theme is chosen.
    void chooseTheme (int index) { editor.chooseSeriesTheme (index); }

private:
    VeltraneAudioProcessorEditor& editor;
};
