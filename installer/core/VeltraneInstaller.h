#pragma once

#include "VeltraneBundleRecogniser.h"
#include "VeltraneInstallFileSystem.h"
#include "VeltraneInstallJournal.h"
#include "VeltraneInstallPlan.h"
#include "VeltraneInstallerDialogs.h"
#include "VeltranePropertyListReader.h"

#include <functional>
#include <string>

// One run of the installer: the disclaimer, the install with its journal and roll-back,
// and the closing dialog.
class VeltraneInstaller
{
public:
    enum class Outcome
    {
        cancelled,
        installed,
        failed,
        unanswered
    };

    // currentIsoDate gives the current UTC time in ISO 8601 form, e.g. 2026-12-15T10:40:00Z.
    VeltraneInstaller (VeltraneInstallFileSystem& files, VeltranePropertyListReader& propertyLists,
                       VeltraneInstallerDialogs& dialogs, std::function<std::string()> currentIsoDate,
                       std::string bundleIdentifier);

    // Shows the disclaimer and installs when the user agrees.
    Outcome run (const VeltraneInstallPlan& plan);

    Outcome install (const VeltraneInstallPlan& plan);

    // The backup folder's name for a time: the ISO 8601 form with ':' replaced by '-'.
    static std::string backupFolderName (std::string isoDate);

    // The hidden copy a kind is staged in before it is moved into place.
    static std::filesystem::path stagingBundle (const VeltraneInstallTarget& target);

private:
    // The backup folder for this run: the time stamp, with "-2", "-3" … added while that is taken.
    std::filesystem::path freshBackupFolder (const std::filesystem::path& backupRoot, const std::string& name);
    VeltraneFileError installTarget (const VeltraneInstallPlan& plan, const VeltraneInstallTarget& target,
                                     const std::filesystem::path& backupFolder, VeltraneInstallJournal& journal);
    // Moves an earlier bundle (its name in the destination given) into the run's backup folder.
    VeltraneFileError moveToBackup (const std::filesystem::path& bundle, const std::string& name,
                                    const VeltraneInstallTarget& target, const std::filesystem::path& backupFolder,
                                    VeltraneInstallJournal& journal);
    Outcome fail (const std::string& text);

    VeltraneInstallFileSystem& files;
    VeltraneInstallerDialogs& dialogs;
    std::function<std::string()> currentIsoDate;
    VeltraneBundleRecogniser recogniser;
};
