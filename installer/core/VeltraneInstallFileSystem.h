#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// Empty when the operation succeeded; otherwise a description of the failure for the user.
using VeltraneFileError = std::optional<std::string>;

// The file operations the install logic needs; each platform supplies them.
class VeltraneInstallFileSystem
{
public:
    using Path = std::filesystem::path;

    virtual ~VeltraneInstallFileSystem() = default;

    // True when anything (a dangling link too) is at the path.
    virtual bool exists (const Path& path) = 0;

    // Creates the folder and any missing parents; an existing folder is no error.
    virtual VeltraneFileError createFolder (const Path& folder) = 0;

    // Removes a file, link or whole folder; a link is removed, never what it points to.
    virtual VeltraneFileError remove (const Path& path) = 0;

    // Copies a file or a whole folder to a path that does not exist yet.
    virtual VeltraneFileError copy (const Path& from, const Path& to) = 0;

    // Moves an item to a path that does not exist yet.
    virtual VeltraneFileError move (const Path& from, const Path& to) = 0;

    // Swaps two existing items of one folder in one step, so that each path holds one of
    // them whole at every instant.
    virtual VeltraneFileError exchange (const Path& first, const Path& second) = 0;

    // Names of the folder's entries, hidden ones (leading dot) left out.
    virtual VeltraneFileError listVisible (const Path& folder, std::vector<std::string>& names) = 0;

    // The whole content of a regular file, or nothing when it cannot be read.
    virtual std::optional<std::string> readFile (const Path& file) = 0;
};
