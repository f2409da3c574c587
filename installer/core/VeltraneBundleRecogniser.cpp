#include "VeltraneBundleRecogniser.h"

#include "VeltraneInstallerTexts.h"

VeltraneBundleRecogniser::VeltraneBundleRecogniser (VeltraneInstallFileSystem& filesToUse,
                                                    VeltranePropertyListReader& readerToUse,
                                                    std::string identifier)
    : files (filesToUse), propertyLists (readerToUse), bundleIdentifier (std::move (identifier))
{
}

bool VeltraneBundleRecogniser::isEarlierInstallation (const std::filesystem::path& entry,
                                                      const VeltraneInstallTarget& target) const
{
    if (entry.extension().string() != "." + target.extension)
        return false;

    if (const auto data = files.readFile (entry / VeltraneInstallerTexts::propertyListPath))
        if (const auto identifier = propertyLists.stringForKey (*data, VeltraneInstallerTexts::identifierKey))
            return *identifier == bundleIdentifier;

    const auto name = entry.filename().string();
    return name == target.bundleName || name == target.olderBundleName;
}
