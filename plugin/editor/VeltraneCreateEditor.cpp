#include "processor/VeltraneAudioProcessor.h"
#include "VeltraneAudioProcessorEditor.h"

juce::AudioProcessorEditor* VeltraneAudioProcessor::createEditor()
{
    return new VeltraneAudioProcessorEditor (*this);
}
