#pragma once

#include <optional>
#include <string>

// Parses a property list (as the platform stores them) and looks up one string.
class VeltranePropertyListReader
{
public:
    virtual ~VeltranePropertyListReader() = default;

    // The string stored under key when data is a dictionary holding a string there;
    // nothing when data does not parse, is not a dictionary, lacks the key or holds
    // another type under it.
    virtual std::optional<std::string> stringForKey (const std::string& data, const std::string& key) = 0;
};
