#pragma once

#include "editor/shell/VeltraneAudioProcessorEditor.h"

// Test access to the editor's children and display state.
class VeltraneEditorProbe
{
public:
    explicit VeltraneEditorProbe (VeltraneAudioProcessorEditor& e) : editor (e) {}

    VeltraneButton& power() { return editor.powerButton; }
    VeltraneButton& bypass() { return editor.bypassButton; }
    VeltraneButton& measure() { return editor.autoGainMeasureButton; }
    VeltraneButton& engage() { return editor.autoGainEngageButton; }
    VeltraneButton& driveMode() { return editor.driveModeButton; }
    VeltraneButton& autoGainTarget() { return editor.autoGainTargetButton; }
    VeltraneButton& paste() { return editor.pasteButton; }
    VeltraneButton& copy() { return editor.copyButton; }
    VeltraneButton& settings() { return editor.settingsButton; }
    VeltraneButton& slot (size_t i) { return editor.slotButtons[i]; }
    VeltraneButton& sidechain (size_t i) { return editor.sidechainButtons[i]; }
    VeltraneButton& autoMakeup (size_t i) { return editor.autoMakeupButtons[i]; }
    VeltraneButton& compressorBypass (size_t i) { return editor.compressorBypassButtons[i]; }
    juce::Slider& makeup (size_t i) { return editor.makeupKnobs[i]; }
    VeltraneKnob& inputHighPass() { return editor.inputHighPassKnob; }
    juce::Slider& ratio (size_t i) { return editor.ratioKnobs[i]; }
    juce::Slider& threshold (size_t i) { return editor.thresholdKnobs[i]; }
    juce::Slider& inputFader() { return editor.inputFader; }
    juce::Slider& outputFader() { return editor.outputFader; }
    VeltraneKnob& driveKnob() { return editor.driveKnob; }
    VeltraneKnob& mixKnob() { return editor.mixKnob; }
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
    bool backgroundCached() const { return editor.backgroundCache.isValid(); }
    int backgroundRebuilds() const { return editor.backgroundRebuildCount; }
    float lastOutputFaderValue() const { return editor.faderWatch.lastOutputValue(); }

    void tick() { editor.timerCallback(); }

    // What the themes list does when a theme is chosen.
    void chooseTheme (int index) { editor.chooseSeriesTheme (index); }

private:
    VeltraneAudioProcessorEditor& editor;
};
