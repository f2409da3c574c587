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
    };
    plan.backupRoot = home / "Library/Application Support" / VeltraneInstallerTexts::backupRootName;
    plan.writeAreas = { { plan.targets[0].destinationFolder, home },
                        { plan.targets[1].destinationFolder, home },
                        { plan.backupRoot, home } };
    plan.installQuestion = "Install the Apple Silicon AU and VST3 plug-ins in your user Library? Existing Veltrane "
                           "versions will be backed up; other plug-ins won\u2019t be touched.";
    plan.installButton = "Install AU + VST3";
    plan.payloadMissing = "The AU or VST3 installer payload is missing. Download a fresh installer package.";
    plan.successText = "Both plug-ins are installed for this Mac user:\n\n"
                       "AU: ~/Library/Audio/Plug-Ins/Components\n"
                       "VST3: ~/Library/Audio/Plug-Ins/VST3\n\n"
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
    };
    plan.backupRoot = dataHome / VeltraneInstallerTexts::backupRootName;
    plan.writeAreas = { { plan.targets[0].destinationFolder, home },
                        { plan.targets[1].destinationFolder, home },
                        { plan.backupRoot, dataHome } };
    plan.installQuestion = "Install the VST3 and LV2 plug-ins in your home folder? Existing Veltrane versions will "
                           "be backed up; other plug-ins won\u2019t be touched.";
    plan.installButton = "Install VST3 + LV2";
    plan.payloadMissing = "The VST3 or LV2 installer payload is missing. Download a fresh installer package.";
    plan.successText = "Both plug-ins are installed for this user:\n\n"
                       "VST3: " + homeRelative (plan.targets[0].destinationFolder, home) + "\n"
                       "LV2: " + homeRelative (plan.targets[1].destinationFolder, home) + "\n\n"
                       "Previous Veltrane plug-ins were backed up in:\n"
                       + homeRelative (plan.backupRoot, home) + "\n\n"
                       "Restart your audio host and rescan plug-ins if needed.";
    return plan;
}
