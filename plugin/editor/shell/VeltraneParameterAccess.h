#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// How the window reads a parameter and sets one as the user would.
namespace VeltraneParameterAccess
{
// The parameter's real value; 0 for an unknown ID.
float value (const juce::AudioProcessorValueTreeState&, const char* id);

// Sets the real value as one gesture of the user's; an unknown ID changes nothing.
void setAsGesture (juce::AudioProcessorValueTreeState&, const char* id, float value);
} // namespace VeltraneParameterAccess
