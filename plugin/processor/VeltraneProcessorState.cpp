#include "processor/VeltraneAudioProcessor.h"
#include "processor/state/VeltraneStateBlobCheck.h"

#include <cmath>

// Host state: the parameter tree as JUCE binary XML under the root VELTRANE, with the
// Auto Gain target as a root property.

namespace
{
const juce::Identifier autoGainTargetProperty ("autoGainTargetDb");

// NaN or infinity where a number belongs marks the state as corrupt.
bool holdsOnlyFiniteNumbers (const juce::XmlElement& xml)
{
    const auto target = autoGainTargetProperty.toString();

    if (xml.hasAttribute (target) && ! std::isfinite (xml.getDoubleAttribute (target)))
        return false;

    for (const auto* child : xml.getChildIterator())
        if (child->hasAttribute ("value") && ! std::isfinite (child->getDoubleAttribute ("value")))
            return false;

    return true;
}
} // namespace

void VeltraneAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    auto state = parameters.copyState(); // a copy: the live tree is left as it is
    state.setProperty (autoGainTargetProperty, (double) editorRequests.autoGain.targetDb.load(), nullptr);

    if (auto xml = state.createXml())
        copyXmlToBinary (*xml, destData);
}

void VeltraneAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    if (data == nullptr || sizeInBytes <= 8 || ! VeltraneStateBlobCheck::isSafeToParse (data, sizeInBytes))
        return;

    const auto xml = getXmlFromBinary (data, sizeInBytes);

    if (xml == nullptr || ! xml->getTagName().equalsIgnoreCase (parameters.state.getType().toString())
        || ! holdsOnlyFiniteNumbers (*xml))
        return;

    // Rebuilt under the tree's own type, so a root spelled in other letters does not
    // rename the live tree.
    auto restored = juce::ValueTree (parameters.state.getType());
    restored.copyPropertiesAndChildrenFrom (juce::ValueTree::fromXml (*xml), nullptr);
    parameters.replaceState (restored);
    editHistory.clear();   // the steps before a restore no longer describe the state

    const auto target = restored.getProperty (autoGainTargetProperty);
    editorRequests.autoGain.targetDb.store (target.isVoid() ? VeltraneAutoGain::defaultTargetDb : (float) target);
}
