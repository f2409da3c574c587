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
    move,
    exchange
};

constexpr std::size_t installerFileOperationKinds = 6;

const char* toString (InstallerFileOperation operation);
std::ostream& operator<< (std::ostream& stream, InstallerFileOperation operation);

// Passes every operation on, counting them by kind, and fails the n-th operation of one kind
// (before it reaches the layer below) when asked to. Or it stops at the n-th change of any
// kind: that one and every later one fails, roll-back included, as if the process had been
// killed just before it.
class InstallerFaultyFileSystem : public VeltraneInstallFileSystem
{
public:
    explicit InstallerFaultyFileSystem (VeltraneInstallFileSystem& inner);

    void failAt (InstallerFileOperation operation, int occurrence);
    void stopAtChange (int change); // 0: never
    int count (InstallerFileOperation operation) const;
    int totalChanges() const; // every counted operation but listing

    // Text of the injected failure, as the failure dialog shows it.
    static std::string failureText (InstallerFileOperation operation, int occurrence);

    bool exists (const Path& path) override;
    VeltraneFileError createFolder (const Path& folder) override;
    VeltraneFileError remove (const Path& path) override;
    VeltraneFileError copy (const Path& from, const Path& to) override;
    VeltraneFileError move (const Path& from, const Path& to) override;
    VeltraneFileError exchange (const Path& first, const Path& second) override;
    VeltraneFileError listVisible (const Path& folder, std::vector<std::string>& names) override;
    std::optional<std::string> readFile (const Path& file) override;

private:
    VeltraneFileError injected (InstallerFileOperation operation);

    VeltraneInstallFileSystem& files;
    std::array<int, installerFileOperationKinds> counts {};
    InstallerFileOperation failingKind = InstallerFileOperation::createFolder;
    int failingOccurrence = 0;
    int stoppingChange = 0;
};
