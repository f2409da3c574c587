#include "VeltraneAudioProcessor.h"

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

// JUCE's XML reader walks UTF-8 by its lead bytes and can step past the end of text that
// is not well-formed UTF-8; such text is corrupt state. Checks the text of the blob up to
// its first zero byte, as far as getXmlFromBinary would read it.
bool blobTextIsWellFormedUtf8 (const void* data, int sizeInBytes)
{
    const auto* bytes = static_cast<const unsigned char*> (data);
    const auto length = (juce::int64) juce::ByteOrder::littleEndianInt (bytes + 4);
    const auto n = (size_t) juce::jlimit ((juce::int64) 0, (juce::int64) sizeInBytes - 8, length);
    const auto* text = bytes + 8;

    for (size_t i = 0; i < n && text[i] != 0;)
    {
        const auto lead = text[i];
        const size_t extra = lead < 0x80 ? 0 : lead >= 0xc2 && lead <= 0xdf ? 1
                           : lead >= 0xe0 && lead <= 0xef ? 2 : lead >= 0xf0 && lead <= 0xf4 ? 3 : 4;

        if (extra > 3 || i + extra >= n)
            return false;

        for (size_t k = 1; k <= extra; ++k)
            if ((text[i + k] & 0xc0) != 0x80)
                return false;

        i += extra + 1;
    }

    return true;
}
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
    if (data == nullptr || sizeInBytes <= 8 || ! blobTextIsWellFormedUtf8 (data, sizeInBytes))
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

    const auto target = restored.getProperty (autoGainTargetProperty);
    autoGainTargetDb.store (target.isVoid() ? VeltraneAutoGain::defaultTargetDb : (float) target);
}
