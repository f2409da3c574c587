#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// What a value readout says for a parameter: its name and its value in the unit an engineer
// reads it in, both from the parameter table (the texts themselves are VeltraneValueFormats).
namespace VeltraneValueText
{
// "THRESHOLD A", "SHAPER", "INPUT"; the ID itself for an unknown parameter.
juce::String controlName (const juce::String& parameterId);

// A value of the parameter in its real (unnormalised) units: "-18.0 dB", "3.0 ms",
// "120 ms", "4:1", "LIMIT", "80 Hz", "12.5 kHz", "OFF", "45 %". Lists show their entries,
// switches "ON" or "OFF".
juce::String valueText (const juce::RangedAudioParameter&, float realValue);
} // namespace VeltraneValueText
