#pragma once

#include "VeltraneInstallFileSystem.h"
#include "VeltraneInstallTarget.h"
#include "VeltranePropertyListReader.h"

#include <string>

// Decides whether an entry of a destination folder is an earlier installation of this plug-in:
// by extension first, then by the identifier in its property list, and only when that cannot
// be read, by name.
class VeltraneBundleRecogniser
{
public:
    VeltraneBundleRecogniser (VeltraneInstallFileSystem& files, VeltranePropertyListReader& propertyLists,
                              std::string bundleIdentifier);

    bool isEarlierInstallation (const std::filesystem::path& entry, const VeltraneInstallTarget& target) const;

private:
    VeltraneInstallFileSystem& files;
    VeltranePropertyListReader& propertyLists;
    std::string bundleIdentifier;
};
