#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace veltrane
{
// Background styles of the editor's text buttons, told apart by component ID and text.
enum class ButtonKind
{
    led,               // "filterSidechain", "compressorAutoMakeup"
    autoGainPill,      // "autoGainMeasure" / "autoGainEngage" while lit
    slot,              // "presetSlot..."
    compressorBypass,  // "compressorBypass"
    switchKey,         // text "ON" or "OFF"
    plain
};

// The property "veltraneBypassed" (false when absent).
bool isShownBypassed (const juce::Component& c);

// Measure or engage button that currently shows its coloured pill.
bool isAutoGainPillLit (const juce::Button& b);

ButtonKind buttonKindOf (const juce::Button& b);

void drawButtonKind (juce::Graphics& g, const juce::Button& b, int themeIndex, bool highlighted, bool down);

// Text colour; millisecondCounter drives the blink of an engaged compressor bypass.
juce::Colour buttonTextColour (const juce::Button& b, int themeIndex, juce::uint32 millisecondCounter);

// Bold font sized to the button's height, with the kerning of its ID.
juce::Font buttonTextFont (const juce::Button& b);
} // namespace veltrane
