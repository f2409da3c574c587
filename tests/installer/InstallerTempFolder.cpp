#include "InstallerTempFolder.h"

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <system_error>

InstallerTempFolder::InstallerTempFolder()
{
    auto pattern = (std::filesystem::temp_directory_path() / "veltrane-installer-XXXXXX").string();
    if (mkdtemp (pattern.data()) == nullptr)
        throw std::runtime_error ("cannot create a temporary folder");
    root = std::filesystem::canonical (pattern);
}

InstallerTempFolder::~InstallerTempFolder()
{
    std::error_code ec;
    std::filesystem::remove_all (root, ec);
}
