#include "processor/VeltraneAudioProcessor.h"
#include "processor/state/VeltraneSavedState.h"

// Host state: see VeltraneSavedState for its form and how little of it is trusted.

void VeltraneAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    VeltraneSavedState::save (parameters, editorRequests.autoGain.targetDb.load(), destData);
}

void VeltraneAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    const auto xml = VeltraneSavedState::parse (data, sizeInBytes, parameters.state.getType());
    if (xml == nullptr)
        return;

    // Rebuilt under the tree's own type, so a root spelled in other letters does not
    // rename the live tree.
    const auto restored = VeltraneSavedState::restore (*xml, parameters, editorRequests.autoGain.targetDb.load());
    parameters.replaceState (restored.tree);
    editHistory.clear();   // the steps before a restore no longer describe the state
    editorRequests.autoGain.targetDb.store (restored.autoGainTargetDb);
}
