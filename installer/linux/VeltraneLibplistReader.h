#pragma once

#include "VeltranePropertyListReader.h"

// Reads XML and binary property lists with libplist.
class VeltraneLibplistReader : public VeltranePropertyListReader
{
public:
    std::optional<std::string> stringForKey (const std::string& data, const std::string& key) override;
};
