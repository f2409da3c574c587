#pragma once

#include <filesystem>

// A fresh folder below the system's temporary folder, removed with everything in it at the end.
class InstallerTempFolder
{
public:
    InstallerTempFolder();
    ~InstallerTempFolder();

    InstallerTempFolder (const InstallerTempFolder&) = delete;
    InstallerTempFolder& operator= (const InstallerTempFolder&) = delete;

    const std::filesystem::path& path() const { return root; }

private:
    std::filesystem::path root;
};
