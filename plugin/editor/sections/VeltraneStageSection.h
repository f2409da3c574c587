#pragma once

#include "editor/sections/VeltraneSectionLabel.h"
#include "editor/shell/VeltraneFineSlider.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>
#include <vector>

struct VeltraneDisplayChanges;
struct VeltraneDisplayState;

// One stage of the strip, input or output: its VU meters, digital meter and spectrum, its
// fader with the value label and scale, and its column of knobs (high-pass, low-pass and the
// big knob: drive at the input, mix at the output). A transparent layer over the whole window
// (the layout places everything in window coordinates); the window paints its layers in turn
// with every other section's, so that the still picture stays one picture.
class VeltraneStageSection : public juce::Component
{
public:
    ~VeltraneStageSection() override;

    void layOut (float uiScale);

    // The display state onto the controls: knobs dimmed while the chain is off, the fader's text.
    void show (const VeltraneDisplayState&);

    // The layers that change only with a few settings: the meter bodies (left out under the
    // analytics view), the digital meter's body (every segment lit when litDigitalMeter), the
    // fader scale, and the dial rings and captions.
    void paintStill (juce::Graphics&, const VeltraneDisplayState&, bool litDigitalMeter) const;
    // The layers that move with the signal: the needles or the spectrum, the digital meter's tops.
    void paintMoving (juce::Graphics&, const VeltraneDisplayState&) const;
    // Repaints exactly the painted parts of this stage that changed.
    void repaintChanges (const VeltraneDisplayChanges&);

    // True over a VU meter, where a click switches the analytics view.
    bool showsMeterAt (juce::Point<int>) const;
    juce::Rectangle<int> digitalMeterArea() const noexcept { return digitalMeterRect; }
    juce::Rectangle<int> faderScaleArea() const noexcept { return faderScaleRect; }

    float faderValue() const { return (float) fader.getValue(); }
    std::vector<VeltraneFineSlider*> fineSliders();

    // Toggles of the stage's own switches back to their defaults, with the parameters.
    virtual void resetToggles() = 0;

protected:
    struct Knob
    {
        const char* parameterId;
        VeltraneKnobRole role;
    };

    // isOutput picks the layout, meters and spectrum; knobs are high-pass, low-pass, big knob.
    VeltraneStageSection (juce::AudioProcessorValueTreeState&, bool isOutput, const char* faderId, const juce::String& faderTooltip,
                          std::array<Knob, 3> knobs, const juce::String& bigKnobName, const juce::String& sectionName);

    // What each side adds: its own controls and, over the filters' rings, its own still layers.
    virtual void layOutOwnControls (float scale) = 0;
    virtual void showOnOwnControls (const VeltraneDisplayState&) = 0;
    virtual void paintOwnStillLayers (juce::Graphics&, float scale) const = 0;

    VeltraneFineSlider& bigKnob() noexcept { return knobs[2]; }
    const VeltraneFineSlider& bigKnob() const noexcept { return knobs[2]; }

    juce::AudioProcessorValueTreeState& tree;
    const bool isOutput;

private:
    using SliderAttachment = juce::AudioProcessorValueTreeState::SliderAttachment;

    VeltraneFineSlider fader;
    juce::Label faderValueLabel;
    std::array<VeltraneFineSlider, 3> knobs;
    juce::Label bigKnobNameLabel;
    VeltraneSectionLabel sectionLabel;
    std::unique_ptr<SliderAttachment> faderAttachment;
    std::array<std::unique_ptr<SliderAttachment>, 3> knobAttachments;

    float uiScale = 1.0f;
    std::array<juce::Rectangle<int>, 2> vuRects;
    juce::Rectangle<int> digitalMeterRect, faderScaleRect;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VeltraneStageSection)
};
