#pragma once

#include "InstallerBundleFactory.h"
#include "InstallerFaultyFileSystem.h"
#include "InstallerScriptedDialogs.h"
#include "InstallerTempFolder.h"
#include "VeltraneConfinedFileSystem.h"
#include "VeltraneInstaller.h"
#include "VeltraneLibplistReader.h"
#include "VeltranePosixFileSystem.h"

#include <ostream>
#include <string>

enum class InstallerLayout
{
    macOS, // Library folders, AU and VST3
    xdg    // ~/.vst3 and ~/.lv2, backups in the XDG data folder
};

std::ostream& operator<< (std::ostream& stream, InstallerLayout layout);

// A temporary home with a payload beside it, and an installer wired to it through the real
// POSIX file layer, the confinement and a fault-injecting layer on top.
class InstallerSandbox
{
public:
    static constexpr const char* isoDate = "2026-12-15T10:40:00Z";

    explicit InstallerSandbox (InstallerLayout layout);

    VeltraneInstaller::Outcome run();
    VeltraneInstaller::Outcome install();

    const VeltraneInstallTarget& target (std::size_t index) const { return plan.targets.at (index); }
    std::filesystem::path destination (std::size_t index) const { return target (index).destinationFolder; }
    std::filesystem::path backupFolder() const { return plan.backupRoot / "2026-12-15T10-40-00Z"; }
    std::filesystem::path payloadBundle (std::size_t index) const { return plan.sourceBundle (target (index)); }

    // An earlier bundle in a destination folder, carrying our identifier in an XML list.
    std::filesystem::path placeOurs (std::size_t index, const std::string& name, const std::string& marker);

    const VeltraneAlert& lastAlert() const { return dialogs.shown.back(); }
    static std::string newMarker (const VeltraneInstallTarget& target) { return "new " + target.kind; }

    InstallerTempFolder temp;
    std::filesystem::path home;
    std::filesystem::path dataHome;
    std::filesystem::path resources;
    VeltraneInstallPlan plan;

    VeltranePosixFileSystem posixFiles;
    VeltraneConfinedFileSystem confinedFiles;
    InstallerFaultyFileSystem files;
    VeltraneLibplistReader propertyLists;
    InstallerScriptedDialogs dialogs;

private:
    VeltraneInstaller makeInstaller();
};
