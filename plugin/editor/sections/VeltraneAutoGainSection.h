#pragma once

#include "editor/sections/VeltraneSectionLabel.h"
#include "editor/shell/VeltraneAutoGainControl.h"
#include "lookandfeel/VeltraneButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

class VeltraneAudioProcessor;
class VeltranePopupHost;
class VeltraneStageSection;
struct VeltraneDisplayState;

// Auto Gain: the target list, MEASURE and ENGAGE under the compressors, and the window's side
// of the measurement (VeltraneAutoGainControl), which follows both stages' faders.
class VeltraneAutoGainSection : public juce::Component
{
public:
    VeltraneAutoGainSection (VeltraneAudioProcessor&, VeltranePopupHost&, const VeltraneStageSection& input,
                             const VeltraneStageSection& output);
    ~VeltraneAutoGainSection() override;

    void layOut (float uiScale);
    // The measure blink and text, ENGAGE ready or lit.
    void show (const VeltraneDisplayState&);

    // Cancels the measurement once either fader has moved.
    void followFaders();
    // Forgets the faders' earlier values and the output gain from before an engage.
    void resetFaders();
    // The default target, nothing measured or engaged.
    void resetToDefaults();

    float targetDb() const noexcept { return control.targetDb(); }
    void setTargetDb (float);

    const VeltraneAutoGainControl& autoGainControl() const noexcept { return control; }

private:
    void showTargets();
    void chooseTarget (int row);

    VeltraneAudioProcessor& processor;
    VeltranePopupHost& popups;
    const VeltraneStageSection& input;
    const VeltraneStageSection& output;
    VeltraneAutoGainControl control;

    VeltraneButton targetButton { "-18 dBu", VeltraneButtonRole::autoGainTarget };
    VeltraneButton measureButton { "MEASURE", VeltraneButtonRole::autoGainMeasure };
    VeltraneButton engageButton { "ENGAGE", VeltraneButtonRole::autoGainEngage };
    VeltraneSectionLabel sectionLabel { "A U T O   G A I N", 3 };
    float uiScale = 1.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VeltraneAutoGainSection)
};
