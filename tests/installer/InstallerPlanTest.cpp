#include "VeltraneInstallPlan.h"

#include <gtest/gtest.h>

TEST (InstallerPlan, LinuxSuccessTextNamesTheRealFolders)
{
    struct Case { const char* dataHome; const char* backups; };
    const Case cases[] {
        { "/home/ana/.local/share", "~/.local/share/VELTRANE/Previous Installations" },
        { "/home/ana/data/", "~/data/VELTRANE/Previous Installations" },
        { "/srv/xdg", "/srv/xdg/VELTRANE/Previous Installations" },
        { "/home/anabel/share", "/home/anabel/share/VELTRANE/Previous Installations" },
    };

    for (const auto& c : cases)
    {
        const auto plan = VeltraneInstallPlan::forLinux ("/opt/installer", "/home/ana", c.dataHome);
        EXPECT_EQ (plan.successText,
                   std::string ("Both plug-ins are installed for this user:\n\nVST3: ~/.vst3\nLV2: ~/.lv2\n\n"
                                "Previous Veltrane plug-ins were backed up in:\n")
                       + c.backups + "\n\nRestart your audio host and rescan plug-ins if needed.")
            << c.dataHome;
        EXPECT_EQ (plan.sourceBundle (plan.targets[1]), "/opt/installer/InstallPayload/QV Veltrane.lv2");
    }
}

TEST (InstallerPlan, EveryWrittenFolderIsAWriteArea)
{
    for (const auto& plan : { VeltraneInstallPlan::forMac ("/Apps/I.app/Contents/Resources", "/Users/ana"),
                              VeltraneInstallPlan::forLinux ("/opt/i", "/home/ana", "/srv/xdg") })
    {
        ASSERT_EQ (plan.writeAreas.size(), 3u);
        EXPECT_EQ (plan.writeAreas[0].folder, plan.targets[0].destinationFolder);
        EXPECT_EQ (plan.writeAreas[1].folder, plan.targets[1].destinationFolder);
        EXPECT_EQ (plan.writeAreas[2].folder, plan.backupRoot);
    }

    const auto xdgPlan = VeltraneInstallPlan::forLinux ("/opt/i", "/home/ana", "/srv/xdg");
    EXPECT_EQ (xdgPlan.writeAreas[0].mustStayBelow, "/home/ana");
    EXPECT_EQ (xdgPlan.writeAreas[2].mustStayBelow, "/srv/xdg");
}
