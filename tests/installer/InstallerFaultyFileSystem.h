#pragma once

#include "VeltraneInstallFileSystem.h"

#include <array>
#include <cstddef>
#include <ostream>

enum class InstallerFileOperation
{
    createFolder,
    remove,
    copy,
    list,
    move
};

constexpr std::size_t installerFileOperationKinds = 5;

const char* toString (InstallerFileOperation operation);
std::ostream& operator<< (std::ostream& stream, InstallerFileOperation operation);

// Passes every operation on, counting them by kind, and fails the n-th operation of one kind
// (before it reaches the layer below) when asked to.
class InstallerFaultyFileSystem : public VeltraneInstallFileSystem
{
public:
    explicit InstallerFaultyFileSystem (VeltraneInstallFileSystem& inner);

    void failAt (InstallerFileOperation operation, int occurrence);
    int count (InstallerFileOperation operation) const;
    int totalChanges() const; // every counted operation but listing

    // Text of the injected failure, as the failure dialog shows it.
    static std::string failureText (InstallerFileOperation operation, int occurrence);

    bool exists (const Path& path) override;
    VeltraneFileError createFolder (const Path& folder) override;
    VeltraneFileError remove (const Path& path) override;
    VeltraneFileError copy (const Path& from, const Path& to) override;
    VeltraneFileError move (const Path& from, const Path& to) override;
    VeltraneFileError listVisible (const Path& folder, std::vector<std::string>& names) override;
    std::optional<std::string> readFile (const Path& file) override;

private:
    VeltraneFileError injected (InstallerFileOperation operation);

    VeltraneInstallFileSystem& files;
    std::array<int, installerFileOperationKinds> counts {};
    InstallerFileOperation failingKind = InstallerFileOperation::createFolder;
    int failingOccurrence = 0;
};
