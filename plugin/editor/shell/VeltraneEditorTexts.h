#pragma once

#include <juce_core/juce_core.h>

// Texts the editor shows for values that change while it is open.
namespace VeltraneEditorTexts
{
// "-∞ dB" at -95 dB and below, otherwise one decimal and " dB".
juce::String faderValueText (float db);

// "-0.1 dBu" for targets above -0.2, otherwise the whole-number target, e.g. "-18 dBu".
juce::String autoGainTargetText (float targetDb);

// "MEASURE" when idle, "MEASURE  42%" while measuring.
juce::String measureText (bool measuring, float progress);

// "--" when there is no reading (-69.9 or below), otherwise one decimal.
juce::String loudnessText (float value);

// Name of a drive character; the index is clamped to 0..3.
juce::String driveCharacterName (int index);
} // namespace VeltraneEditorTexts
