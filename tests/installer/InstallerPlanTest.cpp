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
                   std::string ("All three plug-ins are installed for this user:\n\nVST3: ~/.vst3\nLV2: ~/.lv2\nCLAP: ~/.clap\n\n"
                                "Previous Veltrane plug-ins were backed up in:\n")
                       + c.backups + "\n\nRestart your audio host and rescan plug-ins if needed.")
            << c.dataHome;
        EXPECT_EQ (plan.sourceBundle (plan.targets[1]), "/opt/installer/InstallPayload/QV Veltrane.lv2");
        EXPECT_EQ (plan.sourceBundle (plan.targets[2]), "/opt/installer/InstallPayload/QV Veltrane.clap");
    }
}

TEST (InstallerPlan, EveryWrittenFolderIsAWriteArea)
{
    for (const auto& plan : { VeltraneInstallPlan::forMac ("/Apps/I.app/Contents/Resources", "/Users/ana"),
                              VeltraneInstallPlan::forLinux ("/opt/i", "/home/ana", "/srv/xdg") })
    {
        ASSERT_EQ (plan.targets.size(), 3u);
        ASSERT_EQ (plan.writeAreas.size(), 4u);
        for (std::size_t i = 0; i < plan.targets.size(); ++i)
            EXPECT_EQ (plan.writeAreas[i].folder, plan.targets[i].destinationFolder);
        EXPECT_EQ (plan.writeAreas[3].folder, plan.backupRoot);
        EXPECT_EQ (plan.targets[2].kind, "CLAP");
    }

    const auto xdgPlan = VeltraneInstallPlan::forLinux ("/opt/i", "/home/ana", "/srv/xdg");
    EXPECT_EQ (xdgPlan.targets[2].destinationFolder, "/home/ana/.clap");
    EXPECT_EQ (xdgPlan.writeAreas[0].mustStayBelow, "/home/ana");
    EXPECT_EQ (xdgPlan.writeAreas[2].mustStayBelow, "/home/ana");
    EXPECT_EQ (xdgPlan.writeAreas[3].mustStayBelow, "/srv/xdg");
    EXPECT_EQ (VeltraneInstallPlan::forMac ("/A", "/Users/ana").targets[2].destinationFolder,
               "/Users/ana/Library/Audio/Plug-Ins/CLAP");
}
