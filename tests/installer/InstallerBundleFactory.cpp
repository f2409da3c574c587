#include "InstallerBundleFactory.h"

#include <plist/plist.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace InstallerBundleFactory
{
    void writeFile (const fs::path& file, const std::string& content)
    {
        fs::create_directories (file.parent_path());
        std::ofstream stream (file, std::ios::binary | std::ios::trunc);
        stream << content;
        if (! stream)
            throw std::runtime_error ("cannot write " + file.string());
    }

    std::string readFile (const fs::path& file)
    {
        std::ifstream stream (file, std::ios::binary);
        std::ostringstream content;
        content << stream.rdbuf();
        return content.str();
    }

    std::string propertyList (InstallerPlistFormat format, const std::string& identifier)
    {
        plist_t dict = plist_new_dict();
        plist_dict_set_item (dict, "CFBundleIdentifier", plist_new_string (identifier.c_str()));
        plist_dict_set_item (dict, "CFBundleName", plist_new_string ("QV Veltrane"));

        char* data = nullptr;
        uint32_t length = 0;
        if (format == InstallerPlistFormat::binary)
            plist_to_bin (dict, &data, &length);
        else
            plist_to_xml (dict, &data, &length);
        plist_free (dict);

        std::string result (data, length);
        if (format == InstallerPlistFormat::binary)
            plist_to_bin_free (data);
        else
            plist_to_xml_free (data);
        return result;
    }

    void makeBundle (const fs::path& bundle, const std::string& marker, InstallerPlistFormat format,
                     const std::optional<std::string>& identifier)
    {
        fs::create_directories (bundle / "Contents");
        writeFile (bundle / "marker", marker);
        if (format == InstallerPlistFormat::none)
            return;

        // Without an identifier: a dictionary that lacks the key.
        writeFile (bundle / "Contents/Info.plist",
                   identifier ? propertyList (format, *identifier)
                              : "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict/></plist>");
    }

    std::string markerOf (const fs::path& bundle)
    {
        std::error_code ec;
        return fs::is_regular_file (bundle / "marker", ec) ? readFile (bundle / "marker") : std::string();
    }

    std::map<std::string, std::string> snapshot (const fs::path& folder, bool visibleOnly)
    {
        std::map<std::string, std::string> items;
        std::error_code ec;
        if (! fs::exists (fs::symlink_status (folder, ec)))
            return items;

        for (fs::recursive_directory_iterator it (folder), end; it != end; ++it)
        {
            const auto relative = it->path().lexically_relative (folder);
            if (visibleOnly && it.depth() == 0 && relative.string().front() == '.')
            {
                it.disable_recursion_pending();
                continue;
            }

            if (it->is_symlink())
                items[relative.string()] = "-> " + fs::read_symlink (it->path()).string();
            else if (it->is_directory())
                items[relative.string()] = "<folder>";
            else
                items[relative.string()] = readFile (it->path());
        }
        return items;
    }
}
