#pragma once

#include "VeltraneInstallFileSystem.h"

#include <filesystem>
#include <utility>
#include <vector>

// What one run has changed, so that a failure can undo it.
class VeltraneInstallJournal
{
public:
    using Path = std::filesystem::path;

    void recordInstalled (const Path& bundle);
    void recordMoved (const Path& backup, const Path& original);
    // A hidden staging name of this run; whatever is there when rolling back is removed.
    void recordStaging (const Path& staging);

    // Removes every staging copy and every bundle placed by this run, then moves every earlier
    // bundle back. Failures are ignored: each step is tried regardless of the others.
    void rollBack (VeltraneInstallFileSystem& files) const;

    const std::vector<Path>& installedBundles() const { return installed; }
    const std::vector<std::pair<Path, Path>>& movedBundles() const { return moved; }
    const std::vector<Path>& stagingBundles() const { return staging; }

private:
    std::vector<Path> installed;
    std::vector<std::pair<Path, Path>> moved; // (backup, original)
    std::vector<Path> staging;
};
