#include "processor/state/VeltraneSavedState.h"

#include "processor/dsp/metering/VeltraneAutoGain.h"
#include "processor/state/VeltraneStateBlobCheck.h"
#include "processor/state/VeltraneStrictNumber.h"

#include <cmath>
#include <limits>
#include <map>

namespace VeltraneSavedState
{
namespace
{
const juce::Identifier parameterType ("PARAM"), idProperty ("id"), valueProperty ("value");

std::string_view viewOf (const juce::String& text)
{
    return { text.toRawUTF8(), text.getNumBytesAsUTF8() };
}

float clampedTarget (float targetDb)
{
    return juce::jlimit (lowestAutoGainTargetDb, highestAutoGainTargetDb, targetDb);
}

float defaultOf (const juce::RangedAudioParameter& param)
{
    return param.convertFrom0to1 (param.getDefaultValue());
}

// The root property kept for a value text: a whole number that fits an int.
juce::var wholeNumber (const juce::String& text)
{
    const auto value = VeltraneStrictNumber::parse (viewOf (text));
    if (! value.has_value() || *value != std::floor (*value)
        || std::abs (*value) > (double) std::numeric_limits<int>::max())
        return {};
    return (int) *value;
}
} // namespace

std::unique_ptr<juce::XmlElement> parse (const void* data, int sizeInBytes, const juce::Identifier& rootType,
                                         juce::String* problem)
{
    const auto reason = [problem] (const juce::String& text)
    {
        if (problem != nullptr)
            *problem = text;
        return nullptr;
    };

    if (data == nullptr || sizeInBytes <= 8)
        return reason ("empty");
    if (const auto* unsafe = VeltraneStateBlobCheck::problemWith (VeltraneStateBlobCheck::text (data, sizeInBytes)))
        return reason (unsafe);

    auto xml = juce::AudioProcessor::getXmlFromBinary (data, sizeInBytes);
    if (xml == nullptr)
        return reason ("not a saved state");
    if (! xml->getTagName().equalsIgnoreCase (rootType.toString()))
        return reason ("saved by another plug-in");
    return xml;
}

Restored restore (const juce::XmlElement& xml, juce::AudioProcessorValueTreeState& parameters, float currentTargetDb)
{
    Restored restored { juce::ValueTree (parameters.state.getType()), VeltraneAutoGain::defaultTargetDb };

    for (int i = 0; i < xml.getNumAttributes(); ++i)
    {
        const juce::Identifier name (xml.getAttributeName (i));
        const auto& text = xml.getAttributeValue (i);

        if (name == autoGainTargetProperty)
        {
            const auto target = VeltraneStrictNumber::parseFloat (viewOf (text));
            restored.autoGainTargetDb = target.has_value() ? clampedTarget (*target) : currentTargetDb;
        }
        else if (const auto number = wholeNumber (text); ! number.isVoid())
        {
            restored.tree.setProperty (name, number, nullptr);
        }
    }

    // The last child of an ID decides, as it did when JUCE read the tree itself.
    std::map<juce::String, juce::String> texts;
    for (const auto* child : xml.getChildWithTagNameIterator (parameterType.toString()))
        if (child->hasAttribute (valueProperty.toString()))
            texts[child->getStringAttribute (idProperty.toString())] = child->getStringAttribute (valueProperty.toString());

    for (const auto& live : parameters.state)
    {
        const auto id = live.getProperty (idProperty).toString();
        auto* param = parameters.getParameter (id);
        if (param == nullptr)
            continue;

        float value = parameters.getRawParameterValue (id)->load();
        if (const auto text = texts.find (id); text != texts.end())
            if (const auto read = VeltraneStrictNumber::parseFloat (viewOf (text->second)))
                value = param->getNormalisableRange().getRange().clipValue (*read);
        if (! std::isfinite (value))
            value = defaultOf (*param);

        juce::ValueTree child (parameterType);
        child.setProperty (idProperty, id, nullptr);
        child.setProperty (valueProperty, (double) value, nullptr);
        restored.tree.appendChild (child, nullptr);
    }

    return restored;
}

void save (juce::AudioProcessorValueTreeState& parameters, float autoGainTargetDb, juce::MemoryBlock& destData)
{
    auto state = parameters.copyState(); // a copy: the live tree is left as it is

    for (int i = state.getNumProperties(); --i >= 0;)
    {
        const auto name = state.getPropertyName (i);
        if (const auto& v = state.getProperty (name); v.isDouble() && ! std::isfinite ((double) v))
            state.removeProperty (name, nullptr);
    }

    for (auto child : state)
    {
        const auto id = child.getProperty (idProperty).toString();
        if (auto* param = parameters.getParameter (id))
        {
            const float value = parameters.getRawParameterValue (id)->load();
            child.setProperty (valueProperty, (double) (std::isfinite (value) ? value : defaultOf (*param)), nullptr);
        }
    }

    const float target = std::isfinite (autoGainTargetDb) ? clampedTarget (autoGainTargetDb) : VeltraneAutoGain::defaultTargetDb;
    state.setProperty (autoGainTargetProperty, (double) target, nullptr);

    if (const auto xml = state.createXml())
        juce::AudioProcessor::copyXmlToBinary (*xml, destData);
}
} // namespace VeltraneSavedState
