#include "VeltranePresetCatalogue.h"

#include "VeltraneFactoryPresets.h"

VeltranePresetCatalogue::VeltranePresetCatalogue (VeltraneUserPresetStore userStore)
    : store (std::move (userStore))
{
    refresh();
}

void VeltranePresetCatalogue::refresh()
{
    namespace factory = VeltraneFactoryPresets;

    items.clear();
    for (int i = 0; i < factory::count; ++i)
    {
        Item item;
        item.name = factory::preset (i).name;
        item.detail = factory::preset (i).description;
        item.isFactory = true;
        item.factoryIndex = i;
        items.push_back (std::move (item));
    }

    for (auto& entry : store.list())
    {
        Item item;
        item.name = entry.name;
        item.detail = entry.isUsable() ? entry.group : entry.problem;
        item.user = std::move (entry);
        items.push_back (std::move (item));
    }
}

const VeltranePresetCatalogue::Item* VeltranePresetCatalogue::item (int index) const noexcept
{
    return juce::isPositiveAndBelow (index, size()) ? &items[(size_t) index] : nullptr;
}

int VeltranePresetCatalogue::indexOf (const juce::String& name) const
{
    for (int i = 0; i < size(); ++i)
        if (items[(size_t) i].path().equalsIgnoreCase (name))
            return i;
    return -1;
}

int VeltranePresetCatalogue::step (int index, int delta) const
{
    const auto n = size();
    if (n == 0 || delta == 0)
        return index;

    const int direction = delta > 0 ? 1 : -1;
    auto i = juce::isPositiveAndBelow (index, n) ? index : (direction > 0 ? -1 : n);
    for (int remaining = std::abs (delta); remaining > 0; --remaining)
    {
        // The factory presets are always usable, so this ends within one round.
        do
            i = ((i + direction) % n + n) % n;
        while (! items[(size_t) i].isUsable());
    }
    return i;
}

std::optional<VeltranePresetValues::List> VeltranePresetCatalogue::values (int index, juce::String* problem) const
{
    const auto* it = item (index);
    if (it == nullptr)
        return std::nullopt;
    if (it->isFactory)
        return VeltranePresetValues::factory (it->factoryIndex);

    auto contents = store.load (it->user);
    if (! contents.isUsable())
    {
        if (problem != nullptr)
            *problem = contents.problem;
        return std::nullopt;
    }
    return std::move (contents.values);
}

juce::String VeltranePresetCatalogue::labelText (int index) const
{
    const auto* it = item (index);
    return it == nullptr ? juce::String() : "- " + it->name.toUpperCase() + " -";
}

juce::String VeltranePresetCatalogue::newNameProblem (const juce::String& name) const
{
    if (auto problem = VeltraneUserPresetStore::nameProblem (name); problem.isNotEmpty())
        return problem;

    for (int i = 0; i < VeltraneFactoryPresets::count; ++i)
        if (name.equalsIgnoreCase (VeltraneFactoryPresets::preset (i).name))
            return "\"" + juce::String (VeltraneFactoryPresets::preset (i).name) + "\" is a factory preset; choose another name.";
    return {};
}
