#pragma once

#include "VeltraneInstallTarget.h"
#include "VeltraneWriteArea.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// Where one platform's installer takes the bundles from, where it puts them and what it says.
struct VeltraneInstallPlan
{
    using Path = std::filesystem::path;

    std::optional<Path> resourceFolder; // holds the payload folder; nothing when it cannot be found
    std::vector<VeltraneInstallTarget> targets;
    Path backupRoot; // one time-stamped folder per run goes below it
    std::vector<VeltraneWriteArea> writeAreas; // the only folders the run may change

    std::string installQuestion;
    std::string installButton;
    std::string payloadMissing;
    std::string successText;

    Path payloadFolder() const;
    Path sourceBundle (const VeltraneInstallTarget& target) const;

    // The user's Library folders on macOS.
    static VeltraneInstallPlan forMac (std::optional<Path> resourceFolder, const Path& home);

    // ~/.vst3 and ~/.lv2, with the backups in the XDG data folder.
    static VeltraneInstallPlan forLinux (std::optional<Path> resourceFolder, const Path& home, const Path& dataHome);
};
