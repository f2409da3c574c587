#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <iosfwd>

// --list-parameters: every parameter ID with its range, unit, default and choices.
void printVeltraneParameterList (juce::AudioProcessorValueTreeState& tree, std::ostream& out);
