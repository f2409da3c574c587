#include "VeltranePresetValues.h"

#include "VeltraneFactoryPresets.h"

namespace VeltranePresetValues
{
List capture (const juce::AudioProcessorValueTreeState& tree)
{
    // In the order the saved state keeps them.
    List values;
    for (const auto& child : tree.state)
    {
        const auto id = child.getProperty ("id").toString();
        if (const auto* raw = tree.getRawParameterValue (id))
            values.push_back ({ id, raw->load() });
    }
    return values;
}

List capture (const juce::AudioProcessorValueTreeState& tree, const List& idsOf)
{
    List values;
    values.reserve (idsOf.size());
    for (const auto& v : idsOf)
        if (const auto* raw = tree.getRawParameterValue (v.parameterID))
            values.push_back ({ v.parameterID, raw->load() });
    return values;
}

List factory (int index)
{
    namespace presets = VeltraneFactoryPresets;
    const auto& preset = presets::preset (index);

    List values;
    for (size_t i = 0; i < presets::directParameterIDs.size(); ++i)
        values.push_back ({ presets::directParameterIDs[i], preset.values[i] });
    for (size_t i = 0; i < presets::timingParameterIDs.size(); ++i)
        values.push_back ({ presets::timingParameterIDs[i],
                            presets::timingPosition ((int) i, preset.values[presets::numDirectValues + i]) });
    return values;
}

void apply (juce::AudioProcessorValueTreeState& tree, const List& values)
{
    for (const auto& v : values)
    {
        if (auto* p = tree.getParameter (v.parameterID))
        {
            p->beginChangeGesture();
            p->setValueNotifyingHost (p->convertTo0to1 (v.value));
            p->endChangeGesture();
        }
    }
}

bool differs (const juce::AudioProcessorValueTreeState& tree, const List& values)
{
    for (const auto& v : values)
        if (const auto* raw = tree.getRawParameterValue (v.parameterID))
            if (raw->load() != v.value)
                return true;
    return false;
}
} // namespace VeltranePresetValues
