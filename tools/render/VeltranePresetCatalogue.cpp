#include "VeltranePresetCatalogue.h"

#include "presets/VeltraneFactoryPresets.h"

#include <ostream>

namespace
{
namespace factory = VeltraneFactoryPresets;

int findFactory (const juce::String& name)
{
    for (int i = 0; i < factory::count; ++i)
        if (name.trim().equalsIgnoreCase (factory::preset (i).name))
            return i;
    return -1;
}

// The same values the editor's preset list sets, real values through each parameter's range.
void applyFactory (juce::AudioProcessorValueTreeState& tree, int index)
{
    const auto& preset = factory::preset (index);

    const auto setReal = [&tree] (const char* id, float value)
    {
        if (auto* param = tree.getParameter (id))
            param->setValueNotifyingHost (param->convertTo0to1 (value));
    };

    for (size_t i = 0; i < factory::directParameterIDs.size(); ++i)
        setReal (factory::directParameterIDs[i], preset.values[i]);

    for (size_t i = 0; i < factory::timingParameterIDs.size(); ++i)
        setReal (factory::timingParameterIDs[i],
                 factory::timingPosition ((int) i, preset.values[factory::numDirectValues + i]));
}
} // namespace

namespace VeltranePresetCatalogue
{
juce::String apply (juce::AudioProcessorValueTreeState& tree, const juce::String& name)
{
    const int index = findFactory (name);

    if (index < 0)
    {
        juce::StringArray names;
        for (int i = 0; i < factory::count; ++i)
            names.add (factory::preset (i).name);
        return "unknown preset '" + name + "'; the presets are: " + names.joinIntoString (", ");
    }

    applyFactory (tree, index);
    return {};
}

void print (std::ostream& out)
{
    out << "Factory presets (--preset NAME, any case):\n";
    for (int i = 0; i < factory::count; ++i)
    {
        const auto& p = factory::preset (i);
        out << "  " << juce::String (p.name).paddedRight (' ', 16) << p.description << "\n";
    }
}
} // namespace VeltranePresetCatalogue
