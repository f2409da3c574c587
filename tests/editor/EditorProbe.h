/*
 * Gives tests references to the editor's knobs, sliders, labels, buttons and display fields. Each
 * getter forwards to the wrapped editor. The probe holds only a reference, so it must not outlive
 * that editor.
 */
#pragma once

#include "editor/shell/VeltraneAudioProcessorEditor.h"

// Test access to the editor's children and display state.
class VeltraneEditorProbe
{
public:
    explicit VeltraneEditorProbe (VeltraneAudioProcessorEditor& e) : editor (e) {}

    // The indexed getters do no range check of their own, so i must be a valid compressor index.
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
    juce::Button& presetPrevious() { return editor.presetPreviousButton; }
    juce::Button& presetNext() { return editor.presetNextButton; }

    // Both dereference pointers held by the editor, so those objects must exist when called.
    VeltraneLogoHotspot& logo() { return *editor.logoHotspot; }
    VeltranePopupDismissListener& dismissListener() { return *editor.popupDismissListener; }
    juce::int64 popupDismissTime() const { return editor.popupDismissTime; }

    int editorThemeIndex() const { return editor.seriesThemeIndex; }
    int currentPresetIndex() const { return editor.currentPresetIndex; }
    // Returned by value, so a test keeps the rectangles as they were at the time of the call.
    std::array<juce::Rectangle<int>, 3> bays() const { return editor.bayRects; }
    std::array<juce::Rectangle<int>, 2> faderScales() const { return editor.faderScaleRects; }

    // What the themes list does when a theme is chosen.
    void chooseTheme (int index) { editor.chooseSeriesTheme (index); }

private:
    VeltraneAudioProcessorEditor& editor;
};
