#include "InstallerSandbox.h"
#include "InstallerTextChecks.h"
#include "VeltraneInstallerTexts.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;
using InstallerBundleFactory::markerOf;
using InstallerBundleFactory::snapshot;
using Outcome = VeltraneInstaller::Outcome;

namespace
{
    // A folder outside the home and data folders with something in it.
    fs::path makeOutside (const InstallerSandbox& s)
    {
        const auto outside = s.temp.path() / "outside";
        InstallerBundleFactory::makeBundle (outside / "QV Veltrane.vst3", "outside", InstallerPlistFormat::xml,
                                            std::string (VeltraneInstallerTexts::bundleIdentifier));
        return outside;
    }
}

TEST (InstallerConfinement, DestinationFolderLinkedToAnotherDiskIsFollowed)
{
    InstallerSandbox s (InstallerLayout::xdg);
    const auto outside = makeOutside (s);
    const auto elsewhere = s.temp.path() / "elsewhere";
    fs::create_directories (elsewhere);
    fs::create_directory_symlink (outside, s.destination (0));

    EXPECT_EQ (s.install(), Outcome::installed) << s.lastAlert().informative;

    // The earlier copy on the other disk went to the backups, the new one took its place there.
    EXPECT_TRUE (fs::is_symlink (s.destination (0)));
    EXPECT_EQ (markerOf (outside / "QV Veltrane.vst3"), "new VST3");
    EXPECT_EQ (markerOf (s.backupFolder() / "VST3-QV Veltrane.vst3"), "outside");
    EXPECT_FALSE (fs::exists (outside / VeltraneInstallerTexts::stagingName ("VST3")));
    EXPECT_TRUE (fs::is_empty (elsewhere));
}

TEST (InstallerConfinement, BackupFolderLinkedOutsideTheDataFolderIsRefused)
{
    InstallerSandbox s (InstallerLayout::xdg);
    const auto outside = makeOutside (s);
    const auto before = snapshot (outside);
    fs::create_directories (s.dataHome);
    fs::create_directory_symlink (outside, s.dataHome / "VELTRANE");

    EXPECT_EQ (s.install(), Outcome::failed);

    EXPECT_EQ (snapshot (outside), before);
    EXPECT_FALSE (fs::exists (s.destination (0))); // stopped before the first destination
}

TEST (InstallerConfinement, LinksInsideDestinationsAreHandledAsLinks)
{
    InstallerSandbox s (InstallerLayout::xdg);
    const auto outside = makeOutside (s);
    const auto before = snapshot (outside);
    fs::create_directories (s.destination (0));
    fs::create_directories (s.destination (1));
    // An earlier installation that is a link to a shared copy, and a staging name that leads out.
    fs::create_directory_symlink (outside / "QV Veltrane.vst3", s.destination (0) / "QV Veltrane.vst3");
    fs::create_directory_symlink (outside, s.destination (1) / VeltraneInstallerTexts::stagingName ("LV2"));

    EXPECT_EQ (s.install(), Outcome::installed);

    EXPECT_EQ (snapshot (outside), before);
    const auto backup = s.backupFolder() / "VST3-QV Veltrane.vst3";
    EXPECT_TRUE (fs::is_symlink (backup));
    EXPECT_EQ (fs::read_symlink (backup), outside / "QV Veltrane.vst3");
    EXPECT_FALSE (fs::is_symlink (s.destination (0) / "QV Veltrane.vst3"));
    EXPECT_EQ (markerOf (s.destination (1) / "QV Veltrane.lv2"), "new LV2");
}

TEST (InstallerConfinement, OnlyPathsInsideTheAreasMayChange)
{
    InstallerTempFolder temp;
    const auto home = temp.path() / "home";
    fs::create_directories (home / "linked");
    fs::create_directory_symlink (temp.path(), home / "linked/out");
    // A plug-in folder on another disk, with a link inside it that leads elsewhere again, and
    // one below a linked parent (only an area's own link is followed).
    fs::create_directories (temp.path() / "disk/plugins");
    fs::create_directories (temp.path() / "elsewhere");
    fs::create_directory_symlink (temp.path() / "disk/plugins", home / ".clap");
    fs::create_directory_symlink (temp.path() / "elsewhere", temp.path() / "disk/plugins/escape");
    fs::create_directory_symlink (temp.path() / "disk", home / "parent");

    VeltranePosixFileSystem posix;
    VeltraneConfinedFileSystem files (posix, { { home / ".vst3", home }, { home / "linked", home },
                                               { home / ".clap", home }, { home / "parent/plugins", home } });

    struct Case { fs::path path; bool allowed; };
    const std::vector<Case> cases {
        { home / ".vst3", true },
        { home / ".vst3/QV Veltrane.vst3", true },
        { home / ".vst3/", true },
        { home / ".vst3/../secret", false },
        { home / ".vst3-other/x", false },
        { home / "linked/x", true },
        { home / "linked/out/x", false },
        { home / ".lv2/x", false },
        { home / ".clap", true },
        { home / ".clap/QV Veltrane.clap", true },
        { home / ".clap/escape/x", false },
        { home / "parent/plugins/x", false },
        { fs::path (".vst3/x"), false },
        { fs::path ("/tmp/x"), false },
    };

    for (const auto& c : cases)
    {
        const auto error = files.createFolder (c.path);
        EXPECT_EQ (! error.has_value(), c.allowed) << c.path << ": " << error.value_or ("");
        EXPECT_EQ (! files.remove (c.path / "y").has_value(), c.allowed) << c.path;
    }
}
