#include "VeltraneInstallPlan.h"

#include "VeltraneInstallerTexts.h"

namespace
{
    // Shows a path below home the way users write it, "~/…".
    std::string homeRelative (const std::filesystem::path& path, const std::filesystem::path& home)
    {
        const auto relative = path.lexically_normal().lexically_relative (home.lexically_normal());
        if (relative.empty() || *relative.begin() == "..")
            return path.string();
        return relative == "." ? std::string ("~") : "~/" + relative.string();
    }

    // Each destination folder below home, then the backup root below the data folder.
    std::vector<VeltraneWriteArea> writeAreasFor (const VeltraneInstallPlan& plan, const std::filesystem::path& home,
                                                  const std::filesystem::path& dataHome)
    {
        std::vector<VeltraneWriteArea> areas;
        for (const auto& target : plan.targets)
            areas.push_back ({ target.destinationFolder, home });
        areas.push_back ({ plan.backupRoot, dataHome });
        return areas;
    }
}

VeltraneInstallPlan::Path VeltraneInstallPlan::payloadFolder() const
{
    return resourceFolder.value_or (Path()) / VeltraneInstallerTexts::payloadFolderName;
}

VeltraneInstallPlan::Path VeltraneInstallPlan::sourceBundle (const VeltraneInstallTarget& target) const
{
    return payloadFolder() / target.bundleName;
}

VeltraneInstallPlan VeltraneInstallPlan::forMac (std::optional<Path> resourceFolder, const Path& home)
{
    VeltraneInstallPlan plan;
    plan.resourceFolder = std::move (resourceFolder);
    plan.targets = {
        { "QV Veltrane.component", home / "Library/Audio/Plug-Ins/Components", "AU", "component", "Veltrane.component" },
        { "QV Veltrane.vst3", home / "Library/Audio/Plug-Ins/VST3", "VST3", "vst3", "Veltrane.vst3" },
        { "QV Veltrane.clap", home / "Library/Audio/Plug-Ins/CLAP", "CLAP", "clap", "Veltrane.clap" },
    };
    plan.backupRoot = home / "Library/Application Support" / VeltraneInstallerTexts::backupRootName;
    plan.writeAreas = writeAreasFor (plan, home, home);
    plan.installQuestion = "Install the Apple Silicon AU, VST3 and CLAP plug-ins in your user Library? Existing "
                           "Veltrane versions will be backed up; other plug-ins won\u2019t be touched.";
    plan.installButton = "Install AU + VST3 + CLAP";
    plan.payloadMissing = "The AU, VST3 or CLAP installer payload is missing. Download a fresh installer package.";
    plan.successText = "All three plug-ins are installed for this Mac user:\n\n"
                       "AU: ~/Library/Audio/Plug-Ins/Components\n"
                       "VST3: ~/Library/Audio/Plug-Ins/VST3\n"
                       "CLAP: ~/Library/Audio/Plug-Ins/CLAP\n\n"
                       "Previous Veltrane plug-ins were backed up in:\n"
                       "~/Library/Application Support/VELTRANE/Previous Installations\n\n"
                       "Restart your audio host and rescan plug-ins if needed.";
    return plan;
}

VeltraneInstallPlan VeltraneInstallPlan::forLinux (std::optional<Path> resourceFolder, const Path& home, const Path& dataHome)
{
    VeltraneInstallPlan plan;
    plan.resourceFolder = std::move (resourceFolder);
    plan.targets = {
        { "QV Veltrane.vst3", home / ".vst3", "VST3", "vst3", "Veltrane.vst3" },
        { "QV Veltrane.lv2", home / ".lv2", "LV2", "lv2", "Veltrane.lv2" },
        { "QV Veltrane.clap", home / ".clap", "CLAP", "clap", "Veltrane.clap" },
    };
    plan.backupRoot = dataHome / VeltraneInstallerTexts::backupRootName;
    plan.writeAreas = writeAreasFor (plan, home, dataHome);
    plan.installQuestion = "Install the VST3, LV2 and CLAP plug-ins in your home folder? Existing Veltrane versions "
                           "will be backed up; other plug-ins won\u2019t be touched.";
    plan.installButton = "Install VST3 + LV2 + CLAP";
    plan.payloadMissing = "The VST3, LV2 or CLAP installer payload is missing. Download a fresh installer package.";
    plan.successText = "All three plug-ins are installed for this user:\n\n"
                       "VST3: " + homeRelative (plan.targets[0].destinationFolder, home) + "\n"
                       "LV2: " + homeRelative (plan.targets[1].destinationFolder, home) + "\n"
                       "CLAP: " + homeRelative (plan.targets[2].destinationFolder, home) + "\n\n"
                       "Previous Veltrane plug-ins were backed up in:\n"
                       + homeRelative (plan.backupRoot, home) + "\n\n"
                       "Restart your audio host and rescan plug-ins if needed.";
    return plan;
}
