#include "VeltraneRenderPresets.h"

#include "presets/VeltranePresetCatalogue.h"

#include <ostream>

namespace VeltraneRenderPresets
{
juce::String apply (juce::AudioProcessorValueTreeState& tree, const juce::String& name)
{
    const VeltranePresetCatalogue catalogue;
    const int index = catalogue.indexOf (name.trim());

    if (index < 0)
    {
        juce::StringArray names;
        for (const auto& item : catalogue.getItems())
            names.add (item.path());
        return "unknown preset '" + name + "'; the presets are: " + names.joinIntoString (", ");
    }

    juce::String problem;
    const auto values = catalogue.values (index, &problem);
    if (! values.has_value())
        return "cannot use preset '" + name + "': " + problem;

    VeltranePresetValues::apply (tree, *values);
    return {};
}

juce::String save (const juce::AudioProcessorValueTreeState& tree, const juce::String& name)
{
    const VeltranePresetCatalogue catalogue;

    if (const auto problem = catalogue.newNameProblem (name); problem.isNotEmpty())
        return "cannot save preset '" + name + "': " + problem;

    if (const auto problem = catalogue.getStore().save (name, VeltranePresetValues::capture (tree), false);
        problem.isNotEmpty())
        return "cannot save preset '" + name + "': " + problem;
    return {};
}

void print (std::ostream& out)
{
    const VeltranePresetCatalogue catalogue;
    out << "Presets (--preset NAME, any case; user presets from "
        << catalogue.getStore().getFolder().getFullPathName() << "):\n";

    for (const auto& item : catalogue.getItems())
        out << "  " << item.path().paddedRight (' ', 24) << (item.isFactory ? "factory  " : "user     ")
            << item.detail << "\n";
}
} // namespace VeltraneRenderPresets
