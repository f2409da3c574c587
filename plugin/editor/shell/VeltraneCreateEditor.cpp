#include "processor/VeltraneAudioProcessor.h"
#include "editor/shell/VeltraneAudioProcessorEditor.h"

juce::AudioProcessorEditor* VeltraneAudioProcessor::createEditor()
{
    return new VeltraneAudioProcessorEditor (*this);
}
