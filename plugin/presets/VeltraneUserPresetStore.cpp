#include "VeltraneUserPresetStore.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace
{
namespace fs = std::filesystem;

bool isHidden (const juce::File& f)
{
    return f.getFileName().startsWithChar ('.');
}

fs::path canonicalOrEmpty (const juce::File& f)
{
    std::error_code error;
    auto p = fs::weakly_canonical (fs::path (f.getFullPathName().toStdString()), error);
    return error ? fs::path() : p;
}
} // namespace

VeltraneUserPresetStore::VeltraneUserPresetStore (juce::File presetFolder)
    : folder (std::move (presetFolder))
{
}

juce::File VeltraneUserPresetStore::defaultFolder()
{
   #if JUCE_MAC
    return juce::File ("~/Library/Audio/Presets/QV Audio/Veltrane");
   #else
    // A relative XDG_DATA_HOME is invalid and is ignored.
    const auto dataHome = juce::SystemStats::getEnvironmentVariable ("XDG_DATA_HOME", {});
    const auto base = juce::File::isAbsolutePath (dataHome) ? juce::File (dataHome) : juce::File ("~/.local/share");
    return base.getChildFile ("VELTRANE").getChildFile ("Presets");
   #endif
}

juce::String VeltraneUserPresetStore::nameProblem (const juce::String& name)
{
    if (name.trim().isEmpty())
        return "Type a name for the preset.";
    if (name != name.trim())
        return "A preset name cannot begin or end with a space.";
    if (name.length() > maximumNameLength)
        return "A preset name can have at most " + juce::String (maximumNameLength) + " characters.";
    if (name.startsWithChar ('.') || name.endsWithChar ('.'))
        return "A preset name cannot begin or end with a dot.";

    for (auto c : name)
        if (c < 0x20 || c == 0x7f || juce::String ("/\\:*?\"<>|").containsChar (c))
            return "A preset name cannot contain / \\ : * ? \" < > | or control characters.";

    return {};
}

juce::File VeltraneUserPresetStore::fileFor (const juce::String& name) const
{
    jassert (nameProblem (name).isEmpty());
    return folder.getChildFile (name + VeltranePresetFile::extension);
}

bool VeltraneUserPresetStore::exists (const juce::String& name) const
{
    return nameProblem (name).isEmpty() && fileFor (name).exists();
}

bool VeltraneUserPresetStore::holds (const juce::File& file) const
{
    if (! file.hasFileExtension (VeltranePresetFile::extension) || ! file.isAChildOf (folder))
        return false;

    const auto root = canonicalOrEmpty (folder);
    const auto parent = canonicalOrEmpty (file.getParentDirectory());
    if (root.empty() || parent.empty())
        return false;

    // The parent, links resolved, must still lie inside the folder.
    const auto relative = parent.lexically_relative (root);
    return ! relative.empty() && *relative.begin() != "..";
}

void VeltraneUserPresetStore::collect (const juce::File& dir, const juce::String& group, int depth,
                                       std::vector<Entry>& entries) const
{
    auto files = dir.findChildFiles (juce::File::findFiles, false, "*" + juce::String (VeltranePresetFile::extension),
                                     juce::File::FollowSymlinks::no);
    files.sort();
    for (const auto& f : files)
    {
        if (entries.size() >= maximumEntries)
            return;
        if (isHidden (f))
            continue;

        const auto contents = VeltranePresetFile::read (f);
        entries.push_back ({ f.getFileNameWithoutExtension(), group, f, contents.problem });
    }

    if (depth >= maximumGroupDepth)
        return;

    auto dirs = dir.findChildFiles (juce::File::findDirectories, false, "*", juce::File::FollowSymlinks::no);
    dirs.sort();
    for (const auto& d : dirs)
        if (! isHidden (d) && ! d.isSymbolicLink())
            collect (d, group.isEmpty() ? d.getFileName() : group + "/" + d.getFileName(), depth + 1, entries);
}

std::vector<VeltraneUserPresetStore::Entry> VeltraneUserPresetStore::list() const
{
    std::vector<Entry> entries;
    if (folder.isDirectory())
        collect (folder, {}, 0, entries);

    std::stable_sort (entries.begin(), entries.end(), [] (const Entry& a, const Entry& b)
    {
        if (a.group != b.group)
        {
            if (a.group.isEmpty() || b.group.isEmpty())
                return a.group.isEmpty();
            return a.group.compareNatural (b.group) < 0;
        }
        return a.name.compareNatural (b.name) < 0;
    });
    return entries;
}

juce::String VeltraneUserPresetStore::save (const juce::String& name, const VeltranePresetValues::List& values,
                                            bool replaceExisting) const
{
    if (const auto problem = nameProblem (name); problem.isNotEmpty())
        return problem;

    if (! folder.isDirectory())
    {
        if (const auto created = folder.createDirectory(); created.failed())
            return "Cannot create the presets folder " + folder.getFullPathName() + ": " + created.getErrorMessage();
    }

    const auto target = fileFor (name);
    if (target.isDirectory())
        return "A folder named \"" + target.getFileName() + "\" is in the way.";
    if (target.exists() && ! replaceExisting)
        return "A preset named \"" + name + "\" already exists.";
    if (! holds (target))
        return "Cannot save outside the presets folder.";

    return VeltranePresetFile::write (target, name, values);
}

juce::String VeltraneUserPresetStore::rename (const Entry& entry, const juce::String& newName) const
{
    if (const auto problem = nameProblem (newName); problem.isNotEmpty())
        return problem;
    if (! holds (entry.file) || ! entry.file.existsAsFile())
        return "The preset \"" + entry.name + "\" is no longer there.";
    if (newName == entry.name)
        return {};

    const auto target = entry.file.getSiblingFile (newName + VeltranePresetFile::extension);
    // On a file system that ignores case, a change of case only is the same file.
    const bool sameFile = target.getFullPathName().equalsIgnoreCase (entry.file.getFullPathName())
                          && canonicalOrEmpty (target) == canonicalOrEmpty (entry.file);
    if (target.exists() && ! sameFile)
        return "A preset named \"" + newName + "\" already exists.";

    const auto contents = VeltranePresetFile::read (entry.file);
    if (contents.isUsable())
    {
        // The name inside the file follows the new file name.
        if (const auto error = VeltranePresetFile::write (target, newName, contents.values); error.isNotEmpty())
            return error;
        if (! sameFile && ! entry.file.deleteFile())
            return "Saved as \"" + newName + "\" but cannot remove \"" + entry.name + "\".";
        return {};
    }

    if (std::rename (entry.file.getFullPathName().toRawUTF8(), target.getFullPathName().toRawUTF8()) != 0)
        return "Cannot rename \"" + entry.name + "\".";
    return {};
}

juce::String VeltraneUserPresetStore::remove (const Entry& entry) const
{
    if (! holds (entry.file) || ! entry.file.existsAsFile())
        return "The preset \"" + entry.name + "\" is no longer there.";
    if (! entry.file.deleteFile())
        return "Cannot delete \"" + entry.name + "\".";
    return {};
}

VeltranePresetFile::Contents VeltraneUserPresetStore::load (const Entry& entry) const
{
    if (! holds (entry.file))
    {
        VeltranePresetFile::Contents outside;
        outside.problem = "not in the presets folder";
        return outside;
    }
    return VeltranePresetFile::read (entry.file);
}
