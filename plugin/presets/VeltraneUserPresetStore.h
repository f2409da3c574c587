#pragma once

#include "VeltranePresetFile.h"

#include <juce_core/juce_core.h>

#include <vector>

// The user's presets: files in one folder (and its sub-folders, shown as groups). Every
// write stays inside that folder; names that are not plain file names are refused.
class VeltraneUserPresetStore
{
public:
    struct Entry
    {
        juce::String name;      // the file name without its extension
        juce::String group;     // the sub-folder, "a/b" when nested; empty at the top
        juce::File file;
        juce::String problem;   // why the file cannot be used; empty when it can

        bool isUsable() const noexcept { return problem.isEmpty(); }
        // "name", or "group/name" inside a sub-folder.
        juce::String path() const { return group.isEmpty() ? name : group + "/" + name; }
    };

    static constexpr int maximumNameLength = 64;
    static constexpr int maximumGroupDepth = 3;
    static constexpr size_t maximumEntries = 500;

    explicit VeltraneUserPresetStore (juce::File folder = defaultFolder());

    // $XDG_DATA_HOME/VELTRANE/Presets (~/.local/share when unset); on macOS
    // ~/Library/Audio/Presets/QV Audio/Veltrane.
    static juce::File defaultFolder();

    const juce::File& getFolder() const noexcept { return folder; }

    // The presets at the top sorted by name, then each group sorted by group and name.
    // Unusable files are listed with their problem.
    std::vector<Entry> list() const;

    // Why a name cannot be a preset's file name, or empty when it can.
    static juce::String nameProblem (const juce::String& name);

    // The file of a preset at the top of the folder; the name must have no problem.
    juce::File fileFor (const juce::String& name) const;
    bool exists (const juce::String& name) const;

    // Each returns an error message, or empty on success. Saving creates the folder on first use.
    juce::String save (const juce::String& name, const VeltranePresetValues::List&, bool replaceExisting) const;
    juce::String rename (const Entry&, const juce::String& newName) const;
    juce::String remove (const Entry&) const;

    VeltranePresetFile::Contents load (const Entry&) const;

private:
    // True for a preset file in the folder or a sub-folder reached without a symbolic link.
    bool holds (const juce::File&) const;
    void collect (const juce::File& dir, const juce::String& group, int depth, std::vector<Entry>&) const;

    juce::File folder;
};
