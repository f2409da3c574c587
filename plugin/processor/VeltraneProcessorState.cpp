#include "processor/VeltraneAudioProcessor.h"
#include "processor/state/VeltraneStateRecognition.h"

// Host state: the parameter tree as JUCE binary XML under the root VELTRANE, with the
// Auto Gain target as a root property.

namespace
{
const juce::Identifier autoGainTargetProperty ("autoGainTargetDb");
} // namespace

void VeltraneAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    auto state = parameters.copyState(); // a copy: the live tree is left as it is
    state.setProperty (autoGainTargetProperty, (double) autoGainTargetDb.load(), nullptr);

    if (auto xml = state.createXml())
        copyXmlToBinary (*xml, destData);
}

void VeltraneAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    const auto xml = VeltraneStateRecognition::read (data, sizeInBytes, parameters.state.getType());

    if (xml == nullptr)
        return;

    // Rebuilt under the tree's own type, so a root spelled in other letters does not
    // rename the live tree.
    auto restored = juce::ValueTree (parameters.state.getType());
    restored.copyPropertiesAndChildrenFrom (juce::ValueTree::fromXml (*xml), nullptr);
    parameters.replaceState (restored);
    editHistory.clear();   // the steps before a restore no longer describe the state

    const auto target = restored.getProperty (autoGainTargetProperty);
    autoGainTargetDb.store (target.isVoid() ? VeltraneAutoGain::defaultTargetDb : (float) target);
}
