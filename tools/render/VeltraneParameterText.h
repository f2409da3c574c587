#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// Sets a parameter from text in its real units: dB, Hz, %, a knob position, 0/1/on/off
// for switches, an index or a choice name for lists. Returns an error text, or an
// empty string on success.
juce::String setParameterFromText (juce::AudioProcessorValueTreeState& tree,
                                   const juce::String& id, const juce::String& text);
