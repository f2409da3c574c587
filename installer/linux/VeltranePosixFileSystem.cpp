#include "VeltranePosixFileSystem.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/syscall.h>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
    constexpr std::uintmax_t largestPropertyList = 4 * 1024 * 1024;

    std::string quoted (const fs::path& path)
    {
        return "\u201C" + path.string() + "\u201D";
    }

    std::string describe (const std::string& action, const std::error_code& ec)
    {
        return action + ": " + ec.message() + ".";
    }

    bool existsWithoutFollowing (const fs::path& path)
    {
        std::error_code ec;
        return fs::exists (fs::symlink_status (path, ec));
    }

    // renameat2 with RENAME_EXCHANGE: through the system call where the C library has no wrapper.
    int swapInOneStep (const fs::path& first, const fs::path& second)
    {
       #ifdef RENAME_EXCHANGE
        return ::renameat2 (AT_FDCWD, first.c_str(), AT_FDCWD, second.c_str(), RENAME_EXCHANGE);
       #else
        constexpr unsigned int renameExchange = 1u << 1;
        return (int) ::syscall (SYS_renameat2, AT_FDCWD, first.c_str(), AT_FDCWD, second.c_str(), renameExchange);
       #endif
    }

    std::error_code renamed (const fs::path& from, const fs::path& to)
    {
        std::error_code ec;
        fs::rename (from, to, ec);
        return ec;
    }

    std::error_code copyTree (const fs::path& from, const fs::path& to)
    {
        std::error_code ec;
        fs::copy (from, to, fs::copy_options::recursive | fs::copy_options::copy_symlinks, ec);
        return ec;
    }
}

bool VeltranePosixFileSystem::exists (const Path& path)
{
    return existsWithoutFollowing (path);
}

VeltraneFileError VeltranePosixFileSystem::createFolder (const Path& folder)
{
    std::error_code ec;
    fs::create_directories (folder, ec);
    if (ec)
        return describe ("Could not create the folder " + quoted (folder), ec);
    return {};
}

VeltraneFileError VeltranePosixFileSystem::remove (const Path& path)
{
    std::error_code ec;
    fs::remove_all (path, ec);
    if (ec)
        return describe ("Could not remove " + quoted (path), ec);
    return {};
}

VeltraneFileError VeltranePosixFileSystem::copy (const Path& from, const Path& to)
{
    const auto action = "Could not copy " + quoted (from) + " to " + quoted (to);
    if (existsWithoutFollowing (to))
        return describe (action, std::make_error_code (std::errc::file_exists));

    if (const auto ec = copyTree (from, to))
        return describe (action, ec);
    return {};
}

VeltraneFileError VeltranePosixFileSystem::move (const Path& from, const Path& to)
{
    const auto action = "Could not move " + quoted (from) + " to " + quoted (to);
    if (existsWithoutFollowing (to))
        return describe (action, std::make_error_code (std::errc::file_exists));

    std::error_code ec;
    fs::rename (from, to, ec);
    if (ec == std::errc::cross_device_link)
    {
        // Another file system: copy, then remove the original once the copy is complete.
        ec = copyTree (from, to);
        std::error_code ignored;
        if (ec)
            fs::remove_all (to, ignored);
        else
            fs::remove_all (from, ec);
    }

    if (ec)
        return describe (action, ec);
    return {};
}

VeltraneFileError VeltranePosixFileSystem::exchange (const Path& first, const Path& second)
{
    const auto action = "Could not swap " + quoted (first) + " and " + quoted (second);
    if (! existsWithoutFollowing (first) || ! existsWithoutFollowing (second))
        return describe (action, std::make_error_code (std::errc::no_such_file_or_directory));

    if (swapInOneStep (first, second) == 0)
        return {};

    const std::error_code why (errno, std::generic_category());
    if (why != std::errc::invalid_argument && why != std::errc::function_not_supported
        && why != std::errc::not_supported)
        return describe (action, why);

    // A file system without the exchange (an old kernel, some network and FUSE file systems):
    // three renames through a hidden name, the second path empty between the first two.
    const auto aside = second.parent_path() / ("." + second.filename().string() + ".swapping");
    if (const auto ec = renamed (second, aside))
        return describe (action, ec);
    if (const auto ec = renamed (first, second))
    {
        (void) renamed (aside, second);
        return describe (action, ec);
    }
    if (const auto ec = renamed (aside, first))
        return describe (action, ec);
    return {};
}

VeltraneFileError VeltranePosixFileSystem::listVisible (const Path& folder, std::vector<std::string>& names)
{
    names.clear();
    std::error_code ec;
    for (fs::directory_iterator it (folder, ec), end; ! ec && it != end; it.increment (ec))
    {
        auto name = it->path().filename().string();
        if (! name.empty() && name.front() != '.')
            names.push_back (std::move (name));
    }

    if (ec)
        return describe ("Could not list the folder " + quoted (folder), ec);

    std::sort (names.begin(), names.end());
    return {};
}

std::optional<std::string> VeltranePosixFileSystem::readFile (const Path& file)
{
    std::error_code ec;
    if (! fs::is_regular_file (file, ec) || fs::file_size (file, ec) > largestPropertyList || ec)
        return std::nullopt;

    std::ifstream stream (file, std::ios::binary);
    if (! stream)
        return std::nullopt;

    std::ostringstream content;
    content << stream.rdbuf();
    if (stream.bad())
        return std::nullopt;
    return content.str();
}
