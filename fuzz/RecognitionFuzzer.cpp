#include "VeltraneBundleRecogniser.h"
#include "VeltraneInstallPlan.h"
#include "VeltraneInstallerTexts.h"
#include "VeltraneLibplistReader.h"

#include <cstdint>
#include <cstdlib>
#include <string>

// An entry of a destination folder with any name and any bytes as its property list:
// recognition must not crash, must never claim an entry of another bundle kind, and must
// answer the same when asked twice.
//
// Input: byte 0 picks the plan (bit 0), the target (bit 1) and whether the property list
// exists (bit 2); byte 1 is the length of the entry name that follows; the rest is the
// property list.
namespace
{
class OneEntryFiles : public VeltraneInstallFileSystem
{
public:
    Path propertyList;
    std::optional<std::string> content;

    bool exists (const Path& path) override { return path == propertyList && content.has_value(); }
    VeltraneFileError createFolder (const Path&) override { return "read-only"; }
    VeltraneFileError remove (const Path&) override { return "read-only"; }
    VeltraneFileError copy (const Path&, const Path&) override { return "read-only"; }
    VeltraneFileError move (const Path&, const Path&) override { return "read-only"; }
    VeltraneFileError exchange (const Path&, const Path&) override { return "read-only"; }
    VeltraneFileError listVisible (const Path&, std::vector<std::string>&) override { return "read-only"; }

    std::optional<std::string> readFile (const Path& file) override
    {
        return file == propertyList ? content : std::nullopt;
    }
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;

    const auto flags = data[0];
    const std::size_t nameLength = std::min<std::size_t> (data[1], size - 2);
    std::string name (reinterpret_cast<const char*> (data + 2), nameLength);

    // A folder entry's name: no separators, no NUL, not empty.
    for (auto& c : name)
        if (c == '/' || c == '\0')
            c = '_';
    if (name.empty() || name == "." || name == "..")
        name = "entry";

    const auto plan = (flags & 1) != 0 ? VeltraneInstallPlan::forMac ({}, "/home/user")
                                       : VeltraneInstallPlan::forLinux ({}, "/home/user", "/home/user/.local/share");
    const auto& target = plan.targets[(flags >> 1) & 1];
    const auto entry = target.destinationFolder / name;

    OneEntryFiles files;
    files.propertyList = entry / VeltraneInstallerTexts::propertyListPath;
    if ((flags & 4) != 0)
        files.content = std::string (reinterpret_cast<const char*> (data + 2 + nameLength), size - 2 - nameLength);

    VeltraneLibplistReader reader;
    const VeltraneBundleRecogniser recogniser (files, reader, "com.qvaudio.veltrane");

    const bool earlier = recogniser.isEarlierInstallation (entry, target);

    if (earlier && entry.extension().string() != "." + target.extension)
        std::abort();

    if (earlier != recogniser.isEarlierInstallation (entry, target))
        std::abort();

    return 0;
}
