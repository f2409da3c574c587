#include "processor/state/VeltraneStateRecognition.h"
#include "processor/state/VeltraneStateBlobCheck.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <cmath>
#include <limits>

namespace VeltraneStateRecognition
{
namespace
{
// NaN or infinity where a number belongs marks the state as corrupt.
bool holdsOnlyFiniteNumbers (const juce::XmlElement& xml)
{
    const auto target = juce::String ("autoGainTargetDb");

    if (xml.hasAttribute (target) && ! std::isfinite (xml.getDoubleAttribute (target)))
        return false;

    for (const auto* child : xml.getChildIterator())
        if (child->hasAttribute ("value") && ! std::isfinite (child->getDoubleAttribute ("value")))
            return false;

    return true;
}
} // namespace

std::unique_ptr<juce::XmlElement> read (const void* data, int sizeInBytes, const juce::Identifier& stateType)
{
    if (data == nullptr || sizeInBytes <= 8 || ! VeltraneStateBlobCheck::isSafeToParse (data, sizeInBytes))
        return nullptr;

    auto xml = juce::AudioProcessor::getXmlFromBinary (data, sizeInBytes);

    if (xml == nullptr || ! xml->getTagName().equalsIgnoreCase (stateType.toString()) || ! holdsOnlyFiniteNumbers (*xml))
        return nullptr;

    return xml;
}

bool isVeltraneState (const void* data, std::size_t sizeInBytes)
{
    return sizeInBytes <= (std::size_t) std::numeric_limits<int>::max()
        && read (data, (int) sizeInBytes, juce::Identifier (rootType)) != nullptr;
}
} // namespace VeltraneStateRecognition
