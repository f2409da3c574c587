#pragma once

#include <filesystem>
#include <string>

// One plug-in bundle to install and the folder it goes to.
struct VeltraneInstallTarget
{
    std::string bundleName;                  // name in the payload and once installed
    std::filesystem::path destinationFolder; // absolute
    std::string kind;                        // "AU", "VST3", "LV2": backup prefix and staging name
    std::string extension;                   // bundle extension of this kind, without the dot
    std::string olderBundleName;             // name used by earlier releases
};
