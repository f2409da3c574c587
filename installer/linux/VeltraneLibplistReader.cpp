#include "VeltraneLibplistReader.h"

#include <plist/plist.h>

#include <cstdint>
#include <limits>
#include <memory>

namespace
{
    struct PlistFree
    {
        void operator() (plist_t node) const { plist_free (node); }
    };

    using PlistPtr = std::unique_ptr<void, PlistFree>;
}

std::optional<std::string> VeltraneLibplistReader::stringForKey (const std::string& data, const std::string& key)
{
    if (data.empty() || data.size() > std::numeric_limits<uint32_t>::max())
        return std::nullopt;

    plist_t parsed = nullptr;
    plist_from_memory (data.data(), static_cast<uint32_t> (data.size()), &parsed);
    const PlistPtr root (parsed);

    if (root == nullptr || plist_get_node_type (root.get()) != PLIST_DICT)
        return std::nullopt;

    const auto item = plist_dict_get_item (root.get(), key.c_str());
    if (item == nullptr || plist_get_node_type (item) != PLIST_STRING)
        return std::nullopt;

    uint64_t length = 0;
    const auto text = plist_get_string_ptr (item, &length);
    if (text == nullptr)
        return std::nullopt;
    return std::string (text, static_cast<std::size_t> (length));
}
