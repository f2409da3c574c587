#pragma once

#include <filesystem>
#include <optional>
#include <string>

// What the Linux installer learns from the system it runs on.
namespace VeltraneLinuxEnvironment
{
    // $HOME when it is an absolute path, otherwise the password database's entry.
    std::optional<std::filesystem::path> homeFolder();

    // $XDG_DATA_HOME when it is an absolute path, otherwise ~/.local/share.
    std::filesystem::path dataHome (const std::filesystem::path& home);

    // The folder holding the running program.
    std::optional<std::filesystem::path> programFolder();

    // The current UTC time, e.g. 2026-12-15T10:40:00Z.
    std::string currentIsoDate();
}
