#pragma once

#include "VeltraneInstallFileSystem.h"
#include "VeltraneWriteArea.h"

#include <vector>

// Passes file operations on to another layer, refusing every change outside the given areas:
// a path that lies outside them, or leads outside them through a link, is not touched. An
// area's folder may itself be a link (a plug-in folder kept on another disk): then the changes
// are confined to the folder that link names.
class VeltraneConfinedFileSystem : public VeltraneInstallFileSystem
{
public:
    VeltraneConfinedFileSystem (VeltraneInstallFileSystem& files, std::vector<VeltraneWriteArea> writeAreas);

    bool exists (const Path& path) override;
    VeltraneFileError createFolder (const Path& folder) override;
    VeltraneFileError remove (const Path& path) override;
    VeltraneFileError copy (const Path& from, const Path& to) override;
    VeltraneFileError move (const Path& from, const Path& to) override;
    VeltraneFileError exchange (const Path& first, const Path& second) override;
    VeltraneFileError listVisible (const Path& folder, std::vector<std::string>& names) override;
    std::optional<std::string> readFile (const Path& file) override;

private:
    // followItself: the operation works through the path itself (creating a folder), not only
    // through its parent (removing, copying to or moving an entry).
    VeltraneFileError checkWritable (const Path& path, bool followItself) const;

    VeltraneInstallFileSystem& files;
    std::vector<VeltraneWriteArea> areas;
};
