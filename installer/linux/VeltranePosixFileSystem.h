#pragma once

#include "VeltraneInstallFileSystem.h"
#include "VeltraneWriteArea.h"

#include <vector>

// The installer's file operations on a POSIX file system. Every change is confined to the
// given areas: a path that lies outside them, or leads outside them through a link, is refused.
class VeltranePosixFileSystem : public VeltraneInstallFileSystem
{
public:
    explicit VeltranePosixFileSystem (std::vector<VeltraneWriteArea> writeAreas);

    bool exists (const Path& path) override;
    VeltraneFileError createFolder (const Path& folder) override;
    VeltraneFileError remove (const Path& path) override;
    VeltraneFileError copy (const Path& from, const Path& to) override;
    VeltraneFileError move (const Path& from, const Path& to) override;
    VeltraneFileError listVisible (const Path& folder, std::vector<std::string>& names) override;
    std::optional<std::string> readFile (const Path& file) override;

private:
    // followItself: the operation works through the path itself (creating a folder), not only
    // through its parent (removing, copying to or moving an entry).
    VeltraneFileError checkWritable (const Path& path, bool followItself) const;

    std::vector<VeltraneWriteArea> areas;
};
