#pragma once

#include "VeltraneInstallFileSystem.h"

// The installer's file operations on a POSIX file system. Links are acted on themselves, never
// followed; nothing is replaced: copying or moving onto an existing item fails. Two items
// swap places with renameat2's RENAME_EXCHANGE.
class VeltranePosixFileSystem : public VeltraneInstallFileSystem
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
