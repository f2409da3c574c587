#include "InstallerBundleFactory.h"
#include "InstallerTempFolder.h"
#include "VeltraneLibplistReader.h"

#include <gtest/gtest.h>

#include <regex>
#include <sys/wait.h>

#ifdef VELTRANE_PACKAGE_DIR

namespace fs = std::filesystem;
using InstallerBundleFactory::snapshot;

namespace
{
    const fs::path packageDir = VELTRANE_PACKAGE_DIR;
    const fs::path builtBundles[] = { VELTRANE_BUILT_VST3, VELTRANE_BUILT_LV2, VELTRANE_BUILT_CLAP };

    std::string shellQuoted (const std::string& text)
    {
        std::string quoted = "'";
        for (const char c : text)
            quoted += c == '\'' ? std::string ("'\\''") : std::string (1, c);
        return quoted + "'";
    }

    struct Run
    {
        int exitCode = -1;
        std::string out, err;
    };

    // Runs the packaged installer as a user would, in a clean environment.
    class PackagedInstaller
    {
    public:
        InstallerTempFolder temp;
        fs::path home = temp.path() / "home";
        fs::path dataHome = temp.path() / "data";

        PackagedInstaller() { fs::create_directories (home); }

        Run run (const std::string& arguments, const std::string& typed)
        {
            const auto in = temp.path() / "in", out = temp.path() / "out", err = temp.path() / "err";
            InstallerBundleFactory::writeFile (in, typed);
            const auto command = "env -i PATH=/usr/bin:/bin HOME=" + shellQuoted (home.string())
                                 + " XDG_DATA_HOME=" + shellQuoted (dataHome.string()) + " "
                                 + shellQuoted ((packageDir / "VELTRANEInstaller").string()) + " " + arguments
                                 + " <" + shellQuoted (in.string()) + " >" + shellQuoted (out.string())
                                 + " 2>" + shellQuoted (err.string());
            const int status = std::system (command.c_str());

            Run result;
            result.exitCode = WIFEXITED (status) ? WEXITSTATUS (status) : -1;
            result.out = InstallerBundleFactory::readFile (out);
            result.err = InstallerBundleFactory::readFile (err);
            return result;
        }

        std::vector<fs::path> backupsNamed (const std::string& name) const
        {
            std::vector<fs::path> found;
            const auto root = dataHome / "VELTRANE/Previous Installations";
            for (const auto& run : fs::directory_iterator (root))
                if (fs::exists (fs::symlink_status (run.path() / name)))
                    found.push_back (run.path() / name);
            return found;
        }
    };

    // Every file of the freshly built bundle is in the installed one, byte for byte.
    void expectInstalledCopyOf (const fs::path& built, const fs::path& installed)
    {
        const auto builtItems = snapshot (built);
        const auto installedItems = snapshot (installed);
        ASSERT_FALSE (builtItems.empty()) << built;
        for (const auto& [item, content] : builtItems)
        {
            const auto found = installedItems.find (item);
            ASSERT_NE (found, installedItems.end()) << item;
            EXPECT_TRUE (found->second == content) << item << " differs";
        }

        VeltraneLibplistReader reader;
        EXPECT_EQ (reader.stringForKey (InstallerBundleFactory::readFile (installed / "Contents/Info.plist"), "CFBundleIdentifier"),
                   std::string (VELTRANE_TEST_BUNDLE_ID));
    }
}

TEST (InstallerPackage, HoldsTheInstallerAndEveryBundle)
{
    std::vector<std::string> top, payload;
    for (const auto& entry : fs::directory_iterator (packageDir))
        top.push_back (entry.path().filename().string());
    for (const auto& entry : fs::directory_iterator (packageDir / "InstallPayload"))
        payload.push_back (entry.path().filename().string());
    std::sort (top.begin(), top.end());
    std::sort (payload.begin(), payload.end());

    EXPECT_EQ (top, (std::vector<std::string> { "InstallPayload", "VELTRANEInstaller" }));
    EXPECT_EQ (payload, (std::vector<std::string> { "QV Veltrane.clap", "QV Veltrane.lv2", "QV Veltrane.vst3" }));
    EXPECT_TRUE (fs::exists (packageDir.string() + ".tar.gz"));
}

TEST (InstallerPackage, YesInstallsTheFreshlyBuiltPlugins)
{
    PackagedInstaller installer;

    const auto first = installer.run ("--yes", "");
    ASSERT_EQ (first.exitCode, 0) << first.out << first.err;
    EXPECT_NE (first.out.find ("QV Veltrane installed"), std::string::npos) << first.out;
    EXPECT_EQ (first.err, "");

    expectInstalledCopyOf (builtBundles[0], installer.home / ".vst3/QV Veltrane.vst3");
    expectInstalledCopyOf (builtBundles[1], installer.home / ".lv2/QV Veltrane.lv2");
    EXPECT_EQ (InstallerBundleFactory::readFile (installer.home / ".clap/QV Veltrane.clap"),
               InstallerBundleFactory::readFile (builtBundles[2]));
    EXPECT_FALSE (fs::exists (installer.home / ".local")); // backups go to the XDG data folder

    // An LV2 host finds the installed plug-in (the added Contents folder does not disturb it).
    const auto listing = installer.temp.path() / "lv2ls";
    const auto lv2ls = "env -i PATH=/usr/bin:/bin LV2_PATH=" + shellQuoted ((installer.home / ".lv2").string()) + " lv2ls >"
                       + shellQuoted (listing.string()) + " 2>&1";
    if (std::system ("command -v lv2ls >/dev/null 2>&1") == 0)
    {
        EXPECT_EQ (std::system (lv2ls.c_str()), 0);
        EXPECT_EQ (InstallerBundleFactory::readFile (listing), std::string (VELTRANE_TEST_LV2_URI) + "\n");
    }

    const std::regex stamp (R"(\d{4}-\d\d-\d\dT\d\d-\d\d-\d\dZ)");
    for (const auto& run : fs::directory_iterator (installer.dataHome / "VELTRANE/Previous Installations"))
        EXPECT_TRUE (std::regex_match (run.path().filename().string(), stamp)) << run.path();

    const auto second = installer.run ("--yes", "");
    ASSERT_EQ (second.exitCode, 0) << second.out << second.err;
    for (const auto* name : { "VST3-QV Veltrane.vst3", "LV2-QV Veltrane.lv2", "CLAP-QV Veltrane.clap" })
        EXPECT_EQ (installer.backupsNamed (name).size(), 1u) << name;
    expectInstalledCopyOf (builtBundles[0], installer.home / ".vst3/QV Veltrane.vst3");
}

TEST (InstallerPackage, FailedInstallLeavesNothingForAnLv2HostToFind)
{
    PackagedInstaller installer;
    // Another maker's bundle under our name is never moved aside, so placing our LV2 fails
    // after the VST3 was placed and the LV2 staged.
    const auto foreign = installer.home / ".lv2/QV Veltrane.lv2";
    InstallerBundleFactory::makeBundle (foreign, "foreign", InstallerPlistFormat::xml, std::string ("com.example.other"));
    const auto foreignBefore = snapshot (foreign);

    const auto result = installer.run ("--yes", "");
    EXPECT_EQ (result.exitCode, 1) << result.out << result.err;
    EXPECT_NE (result.err.find ("Installation failed"), std::string::npos) << result.out << result.err;

    EXPECT_EQ (snapshot (foreign), foreignBefore);
    EXPECT_FALSE (fs::exists (installer.home / ".vst3/QV Veltrane.vst3"));
    for (const auto* folder : { ".vst3", ".lv2" })
        for (const auto& entry : fs::directory_iterator (installer.home / folder))
            EXPECT_EQ (entry.path().filename().string().rfind (".VELTRANE-", 0), std::string::npos) << entry.path();

    const auto listing = installer.temp.path() / "lv2ls";
    const auto lv2ls = "env -i PATH=/usr/bin:/bin LV2_PATH=" + shellQuoted ((installer.home / ".lv2").string())
                       + " lv2ls >" + shellQuoted (listing.string()) + " 2>/dev/null";
    EXPECT_EQ (std::system (lv2ls.c_str()), 0);
    EXPECT_EQ (InstallerBundleFactory::readFile (listing), ""); // the foreign folder has no manifest
}

TEST (InstallerPackage, CancelOrNoAnswerInstallsNothing)
{
    struct Case { std::string typed; int exitCode; const char* message; };
    for (const auto& c : { Case { "1\n", 0, "" }, Case { "", 2, "No answer could be read, so nothing was installed." } })
    {
        PackagedInstaller installer;
        const auto result = installer.run ("", c.typed);

        EXPECT_EQ (result.exitCode, c.exitCode) << result.out << result.err;
        EXPECT_NE (result.err.find (c.message), std::string::npos) << result.err;
        EXPECT_NE (result.out.find ("FREE FUNWARE"), std::string::npos);
        EXPECT_TRUE (fs::is_empty (installer.home));
        EXPECT_FALSE (fs::exists (installer.dataHome));
    }
}

TEST (InstallerPackage, UnknownOptionIsAUsageError)
{
    PackagedInstaller installer;
    const auto result = installer.run ("--force", "2\n");
    EXPECT_EQ (result.exitCode, 64);
    EXPECT_NE (result.err.find ("Usage: VELTRANEInstaller [--yes]"), std::string::npos);
    EXPECT_TRUE (fs::is_empty (installer.home));
}

#endif
