#include "InstallerBundleFactory.h"
#include "InstallerTempFolder.h"
#include "VeltraneBundleRecogniser.h"
#include "VeltraneInstallPlan.h"
#include "VeltraneLibplistReader.h"
#include "VeltranePosixFileSystem.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
    const std::string xmlHead = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">";

    std::string truncated (std::string data)
    {
        data.resize (data.size() / 2);
        return data;
    }
}

TEST (InstallerPropertyList, ReadsTheIdentifierOnlyFromAStringInADictionary)
{
    struct Case { const char* what; std::string data; std::optional<std::string> expected; };
    const std::vector<Case> cases {
        { "xml", InstallerBundleFactory::propertyList (InstallerPlistFormat::xml, "com.qvaudio.veltrane"), "com.qvaudio.veltrane" },
        { "binary", InstallerBundleFactory::propertyList (InstallerPlistFormat::binary, "com.example.other"), "com.example.other" },
        { "missing key", xmlHead + "<dict><key>CFBundleName</key><string>QV Veltrane</string></dict></plist>", std::nullopt },
        { "integer value", xmlHead + "<dict><key>CFBundleIdentifier</key><integer>7</integer></dict></plist>", std::nullopt },
        { "array value", xmlHead + "<dict><key>CFBundleIdentifier</key><array><string>x</string></array></dict></plist>", std::nullopt },
        { "array root", xmlHead + "<array><string>CFBundleIdentifier</string></array></plist>", std::nullopt },
        { "string root", xmlHead + "<string>com.qvaudio.veltrane</string></plist>", std::nullopt },
        { "garbage", "this is not a property list", std::nullopt },
        { "truncated binary", truncated (InstallerBundleFactory::propertyList (InstallerPlistFormat::binary, "com.qvaudio.veltrane")), std::nullopt },
        { "empty", "", std::nullopt },
    };

    VeltraneLibplistReader reader;
    for (const auto& c : cases)
        EXPECT_EQ (reader.stringForKey (c.data, "CFBundleIdentifier"), c.expected) << c.what;
}

TEST (InstallerRecognition, ExtensionFirstThenIdentifierThenName)
{
    InstallerTempFolder temp;
    VeltranePosixFileSystem files;
    VeltraneLibplistReader reader;
    const VeltraneBundleRecogniser recogniser (files, reader, "com.qvaudio.veltrane");
    const auto plan = VeltraneInstallPlan::forMac (temp.path(), temp.path());
    const auto& au = plan.targets[0];

    enum class Plist { none, ours, other, noKey, garbage, folder };
    struct Case { std::string name; Plist plist; bool ours; };
    const std::vector<Case> cases {
        { "QV Veltrane.component", Plist::ours, true },
        { "Any Name.component", Plist::ours, true },
        { "QV Veltrane.component", Plist::other, false },
        { "Veltrane.component", Plist::other, false },
        { "QV Veltrane.vst3", Plist::ours, false },
        { "QV Veltrane.Component", Plist::ours, false },
        { "QV Veltrane.component.zip", Plist::ours, false },
        { "QV Veltrane.component", Plist::none, true },
        { "Veltrane.component", Plist::noKey, true },
        { "Veltrane.component", Plist::garbage, true },
        { "Veltrane.component", Plist::folder, true },
        { "Other.component", Plist::none, false },
        { "Other.component", Plist::garbage, false },
    };

    for (std::size_t i = 0; i < cases.size(); ++i)
    {
        const auto& c = cases[i];
        const auto entry = temp.path() / std::to_string (i) / c.name;
        fs::create_directories (entry / "Contents");
        const auto plist = entry / "Contents/Info.plist";
        switch (c.plist)
        {
            case Plist::none: break;
            case Plist::ours: InstallerBundleFactory::writeFile (plist, InstallerBundleFactory::propertyList (InstallerPlistFormat::binary, "com.qvaudio.veltrane")); break;
            case Plist::other: InstallerBundleFactory::writeFile (plist, InstallerBundleFactory::propertyList (InstallerPlistFormat::xml, "com.example.other")); break;
            case Plist::noKey: InstallerBundleFactory::writeFile (plist, xmlHead + "<dict/></plist>"); break;
            case Plist::garbage: InstallerBundleFactory::writeFile (plist, "\x01\x02 not a list"); break;
            case Plist::folder: fs::create_directories (plist); break;
        }

        EXPECT_EQ (recogniser.isEarlierInstallation (entry, au), c.ours) << c.name << " case " << i;
    }
}

TEST (InstallerRecognition, UnreadablePropertyListFallsBackToTheName)
{
    InstallerTempFolder temp;
    VeltranePosixFileSystem files;
    VeltraneLibplistReader reader;
    const VeltraneBundleRecogniser recogniser (files, reader, "com.qvaudio.veltrane");
    const auto plan = VeltraneInstallPlan::forLinux (temp.path(), temp.path(), temp.path());

    enum class Unreadable { linkLoop, danglingLink, noPermission };
    for (const auto how : { Unreadable::linkLoop, Unreadable::danglingLink, Unreadable::noPermission })
    {
        if (how == Unreadable::noPermission && geteuid() == 0)
            continue; // file permissions do not bind root

        for (const auto& [name, ours] : { std::pair { "Veltrane.vst3", true }, std::pair { "Foreign.vst3", false } })
        {
            const auto entry = temp.path() / std::to_string (static_cast<int> (how)) / name;
            InstallerBundleFactory::makeBundle (entry, "x", InstallerPlistFormat::xml, std::string ("com.example.other"));
            const auto plist = entry / "Contents/Info.plist";
            if (how == Unreadable::noPermission)
            {
                fs::permissions (plist, fs::perms::none);
            }
            else
            {
                fs::remove (plist);
                fs::create_symlink (how == Unreadable::linkLoop ? plist : entry / "missing", plist);
            }

            EXPECT_EQ (recogniser.isEarlierInstallation (entry, plan.targets[0]), ours)
                << name << " unreadable kind " << static_cast<int> (how);
        }
    }
}
