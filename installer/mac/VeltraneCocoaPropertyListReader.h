#pragma once

#include "VeltranePropertyListReader.h"

// Reads property lists with NSPropertyListSerialization.
class VeltraneCocoaPropertyListReader : public VeltranePropertyListReader
{
public:
    std::optional<std::string> stringForKey (const std::string& data, const std::string& key) override;
};
