#pragma once

#include <juce_core/juce_core.h>

// A parameter value as an engineer reads it, in its unit and rounding. The parameter table
// names one of these per parameter; the knob positions go through the compressor's own laws,
// so the text is what the audio does.
namespace VeltraneValueFormats
{
// A filter counts as open (out of the signal) at or beyond these cutoffs.
inline constexpr double highPassOpenHz = 20.1;
inline constexpr double lowPassOpenHz = 19999.0;

// A fader: "-∞ dB" at -95 dB and below, otherwise one decimal and " dB".
juce::String faderText (float db);

// A percentage: "45 %", or "45.5 %" when it is not whole.
juce::String percentText (float percent);

// "OFF" at a filter's open end, otherwise "250 Hz", "1.5 kHz", "12 kHz".
juce::String frequencyText (double hz, bool isHighPass);
juce::String highPassText (float hz);
juce::String lowPassText (float hz);

// A level with its sign: "+3.5 dB", "0.0 dB", "-18.0 dB".
juce::String signedDecibelText (float db);

// Times: "0.02 ms" below 1 ms, "3.0 ms" below 10 ms, "120 ms" below 1 s, "1.25 s" above.
juce::String timeText (double seconds);

// The compressor's knob positions: "OFF" or the threshold in dB, the attack and release times.
juce::String thresholdText (float position);
juce::String attackText (float position);
juce::String releaseText (float position);

// A switch: "ON" at 0.5 and above, otherwise "OFF".
juce::String switchText (float value);
} // namespace VeltraneValueFormats
