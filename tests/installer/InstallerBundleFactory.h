#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

enum class InstallerPlistFormat
{
    none,
    xml,
    binary
};

// Builds plug-in-like bundles on disk and reads folder trees back for comparison.
namespace InstallerBundleFactory
{
    // A bundle folder holding a "marker" file with the given text, and, unless format is none,
    // a Contents/Info.plist with the identifier (when one is given).
    void makeBundle (const std::filesystem::path& bundle, const std::string& marker,
                     InstallerPlistFormat format, const std::optional<std::string>& identifier);

    // A property list holding CFBundleIdentifier = identifier in the given format.
    std::string propertyList (InstallerPlistFormat format, const std::string& identifier);

    // Text of the bundle's marker file, or "" when it has none.
    std::string markerOf (const std::filesystem::path& bundle);

    // Every item below folder (relative path → file content, "<folder>" or "-> link target").
    // With visibleOnly, top-level entries starting with '.' are left out.
    std::map<std::string, std::string> snapshot (const std::filesystem::path& folder, bool visibleOnly = false);

    void writeFile (const std::filesystem::path& file, const std::string& content);
    std::string readFile (const std::filesystem::path& file);
}
