#pragma once

#include "VeltraneInstallFileSystem.h"

// The installer's file operations through NSFileManager.
class VeltraneCocoaFileSystem : public VeltraneInstallFileSystem
{
public:
    bool exists (const Path& path) override;
    VeltraneFileError createFolder (const Path& folder) override;
    VeltraneFileError remove (const Path& path) override;
    VeltraneFileError copy (const Path& from, const Path& to) override;
    VeltraneFileError move (const Path& from, const Path& to) override;
    VeltraneFileError exchange (const Path& first, const Path& second) override;
    VeltraneFileError listVisible (const Path& folder, std::vector<std::string>& names) override;
    std::optional<std::string> readFile (const Path& file) override;
};
