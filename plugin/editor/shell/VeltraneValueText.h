#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// What a value readout says for a parameter: its name and its value in the unit an engineer
// reads it in. Knob positions go through the compressor's own laws, so the text is what
// the audio does.
namespace VeltraneValueText
{
// "THRESHOLD A", "SHAPER", "INPUT"; the ID itself for an unknown parameter.
juce::String controlName (const juce::String& parameterId);

// A value of the parameter in its real (unnormalised) units: "-18.0 dB", "3.0 ms",
// "120 ms", "4:1", "LIMIT", "80 Hz", "12.5 kHz", "OFF", "45 %". Lists show their entries,
// switches "ON" or "OFF".
juce::String valueText (const juce::RangedAudioParameter&, float realValue);

// Times: "0.02 ms" below 1 ms, "3.0 ms" below 10 ms, "120 ms" below 1 s, "1.25 s" above.
juce::String timeText (double seconds);

// A level with its sign: "+3.5 dB", "0.0 dB", "-18.0 dB".
juce::String signedDecibelText (float db);

// A percentage: "45 %", or "45.5 %" when it is not whole.
juce::String percentText (float percent);
} // namespace VeltraneValueText
