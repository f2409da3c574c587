#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The window's lettering on labels: bold, in the label colour, leaving clicks to the window.
namespace VeltraneEditorLabels
{
juce::Colour colour();

void setUp (juce::Label&, float fontHeight, juce::Justification);

// The bold face at a new height, for a new scale.
void setFontHeight (juce::Label&, float height);
} // namespace VeltraneEditorLabels
