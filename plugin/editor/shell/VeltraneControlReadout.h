#pragma once

#include "editor/shell/VeltraneValueReadout.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <vector>

class VeltraneFineSlider;
class VeltraneLookAndFeel;

// The value readout of the window's knobs and faders: shown beside the control hovered,
// dragged or stepped, following its value while it is held (a double-click, an undo), gone a
// moment after it is let go. In the theme of the look-and-feel, at the window's scale.
class VeltraneControlReadout
{
public:
    // The readout opens in window; controls are the window's knobs and faders, each with the ID
    // of the parameter it is attached to.
    VeltraneControlReadout (juce::Component& window, const juce::AudioProcessorValueTreeState&, const VeltraneLookAndFeel&,
                            std::vector<VeltraneFineSlider*> controls);

    // The display tick at millisecond now.
    void tick (juce::uint32 now);

private:
    void show (VeltraneFineSlider&);

    juce::Component& window;
    const juce::AudioProcessorValueTreeState& tree;
    const VeltraneLookAndFeel& lookAndFeel;
    std::vector<VeltraneFineSlider*> controls;
    VeltraneValueReadout readout;

    JUCE_DECLARE_NON_COPYABLE (VeltraneControlReadout)
};
