#pragma once

#include "VeltranePresetValues.h"
#include "VeltraneUserPresetStore.h"

#include <optional>
#include <vector>

// Every preset one can choose: the factory presets, then the user's presets as the store
// lists them. Indices 0..10 are the factory presets in their fixed order.
class VeltranePresetCatalogue
{
public:
    struct Item
    {
        juce::String name;
        juce::String detail;       // a factory preset's description, a user preset's group or problem
        bool isFactory = false;
        int factoryIndex = -1;
        VeltraneUserPresetStore::Entry user;   // a user preset's file

        bool isUsable() const noexcept { return isFactory || user.isUsable(); }
        // How a preset is named for lookup: the factory name, or a user preset's "group/name".
        juce::String path() const { return isFactory ? name : user.path(); }
    };

    explicit VeltranePresetCatalogue (VeltraneUserPresetStore store = VeltraneUserPresetStore());

    // Reads the user's folder again.
    void refresh();

    const VeltraneUserPresetStore& getStore() const noexcept { return store; }
    const std::vector<Item>& getItems() const noexcept { return items; }
    int size() const noexcept { return (int) items.size(); }
    const Item* item (int index) const noexcept;

    // The preset of this name or "group/name", case-insensitive, factory presets first; -1 when none.
    int indexOf (const juce::String& name) const;

    // The usable preset delta steps away from index, wrapping at both ends and passing over
    // unusable files; from no preset (-1) forward is the first, backward the last.
    int step (int index, int delta) const;

    // The values a preset sets; none for an index out of range or an unusable file (whose
    // problem then comes back in problem, when given).
    std::optional<VeltranePresetValues::List> values (int index, juce::String* problem = nullptr) const;

    // The preset label, e.g. "- VOCAL LEAD -".
    juce::String labelText (int index) const;

    // Why a name cannot be used for a new user preset (not a file name, or a factory preset's).
    juce::String newNameProblem (const juce::String& name) const;

private:
    VeltraneUserPresetStore store;
    std::vector<Item> items;
};
