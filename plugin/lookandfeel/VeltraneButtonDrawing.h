#pragma once

#include "lookandfeel/VeltraneControlLooks.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace veltrane
{
// Background styles of the editor's text buttons, chosen by role and state.
enum class ButtonKind
{
    led,               // sidechain and auto make-up lamps
    autoGainPill,      // measure / engage while lit
    slot,              // setting slots A, B, C
    compressorBypass,
    switchKey,         // the power switch
    plain
};

// The look a button carries (a VeltraneButton), or a plain one.
VeltraneButtonLook lookOf (const juce::Button&);

// Measure or engage button that currently shows its coloured pill.
bool isAutoGainPillLit (const juce::Button&, const VeltraneButtonLook&);

ButtonKind buttonKindOf (const juce::Button&, const VeltraneButtonLook&);

void drawButtonKind (juce::Graphics& g, const juce::Button& b, const VeltraneButtonLook&, int themeIndex,
                     bool highlighted, bool down);

// Text colour; an engaged compressor bypass pulses with the look's blink.
juce::Colour buttonTextColour (const juce::Button& b, const VeltraneButtonLook&, int themeIndex);

// Bold font sized to the button's height, with the kerning of its role.
juce::Font buttonTextFont (const juce::Button& b, const VeltraneButtonLook&);
} // namespace veltrane
