#pragma once

#include <filesystem>

// A folder the installer may change, and the folder that it and everything
// written in it must resolve below once links are followed.
struct VeltraneWriteArea
{
    std::filesystem::path folder;
    std::filesystem::path mustStayBelow;
};
