#include "InstallerSandbox.h"

#include "VeltraneInstallerTexts.h"

namespace
{
    VeltraneInstallPlan makePlan (InstallerLayout layout, const std::filesystem::path& resources,
                                  const std::filesystem::path& home, const std::filesystem::path& dataHome)
    {
        return layout == InstallerLayout::macOS ? VeltraneInstallPlan::forMac (resources, home)
                                                : VeltraneInstallPlan::forLinux (resources, home, dataHome);
    }
}

std::ostream& operator<< (std::ostream& stream, InstallerLayout layout)
{
    return stream << (layout == InstallerLayout::macOS ? "macOS" : "xdg");
}

InstallerSandbox::InstallerSandbox (InstallerLayout layout)
    : home (temp.path() / "home"),
      dataHome (temp.path() / "xdg-data"),
      resources (temp.path() / "Installer/Resources"),
      plan (makePlan (layout, resources, home, dataHome)),
      confinedFiles (posixFiles, plan.writeAreas),
      files (confinedFiles)
{
    std::filesystem::create_directories (home);
    for (const auto& t : plan.targets)
        InstallerBundleFactory::makeBundle (plan.sourceBundle (t), newMarker (t), InstallerPlistFormat::xml,
                                            std::string (VeltraneInstallerTexts::bundleIdentifier));
}

VeltraneInstaller InstallerSandbox::makeInstaller()
{
    return VeltraneInstaller (files, propertyLists, dialogs, [] { return std::string (isoDate); },
                              VeltraneInstallerTexts::bundleIdentifier);
}

VeltraneInstaller::Outcome InstallerSandbox::run()
{
    return makeInstaller().run (plan);
}

VeltraneInstaller::Outcome InstallerSandbox::install()
{
    return makeInstaller().install (plan);
}

std::filesystem::path InstallerSandbox::placeOurs (std::size_t index, const std::string& name, const std::string& marker)
{
    const auto bundle = destination (index) / name;
    InstallerBundleFactory::makeBundle (bundle, marker, InstallerPlistFormat::xml,
                                        std::string (VeltraneInstallerTexts::bundleIdentifier));
    return bundle;
}
