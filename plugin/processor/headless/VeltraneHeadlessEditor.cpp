#include "processor/VeltraneAudioProcessor.h"

// The engine linked without the plug-in's editor (render tool, engine tests): it has no
// window to offer. The plug-in's shared code defines the real one instead of this file.
juce::AudioProcessorEditor* VeltraneAudioProcessor::createEditor()
{
    return nullptr;
}
