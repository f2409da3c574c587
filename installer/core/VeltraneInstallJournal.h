#pragma once

#include "VeltraneInstallFileSystem.h"

#include <filesystem>
#include <vector>

// What one run has changed, step by step, so that a failure can undo it.
class VeltraneInstallJournal
{
public:
    using Path = std::filesystem::path;

    // A hidden staging name of this run; whatever is there when rolling back is removed.
    void recordStaging (const Path& staging);
    // A bundle placed where nothing was.
    void recordInstalled (const Path& bundle);
    // A new bundle swapped into place: it is at `installed`, the earlier one at `previous`.
    void recordSwapped (const Path& installed, const Path& previous);
    void recordMoved (const Path& backup, const Path& original);

    // Undoes the steps, the last first: every earlier bundle goes back where it was (one that
    // was swapped out is swapped back in, so its place is never empty), and every bundle and
    // staging copy of this run is removed. Failures are ignored: each step is tried
    // regardless of the others.
    void rollBack (VeltraneInstallFileSystem& files) const;

private:
    enum class Kind { staging, installed, swapped, moved };

    struct Step
    {
        Kind kind;
        Path path;   // staging, installed, the swapped-in bundle, or the backup
        Path other;  // the swapped-out bundle, or the original place of a backup
    };

    std::vector<Step> steps;
};
