#include "VeltraneLinuxEnvironment.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <system_error>
#include <vector>

namespace VeltraneLinuxEnvironment
{
    namespace
    {
        std::optional<std::filesystem::path> absoluteVariable (const char* name)
        {
            const char* value = std::getenv (name);
            if (value == nullptr || *value == '\0')
                return std::nullopt;

            std::filesystem::path path (value);
            if (! path.is_absolute())
                return std::nullopt;
            return path;
        }
    }

    std::optional<std::filesystem::path> homeFolder()
    {
        if (auto home = absoluteVariable ("HOME"))
            return home;

        long size = sysconf (_SC_GETPW_R_SIZE_MAX);
        std::vector<char> buffer (size > 0 ? static_cast<std::size_t> (size) : 16384);
        passwd entry {};
        passwd* found = nullptr;
        if (getpwuid_r (getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr
            || found->pw_dir == nullptr)
            return std::nullopt;

        std::filesystem::path home (found->pw_dir);
        if (! home.is_absolute())
            return std::nullopt;
        return home;
    }

    std::filesystem::path dataHome (const std::filesystem::path& home)
    {
        return absoluteVariable ("XDG_DATA_HOME").value_or (home / ".local/share");
    }

    std::optional<std::filesystem::path> programFolder()
    {
        std::error_code ec;
        const auto program = std::filesystem::read_symlink ("/proc/self/exe", ec);
        if (ec || ! program.is_absolute())
            return std::nullopt;
        return program.parent_path();
    }

    std::string currentIsoDate()
    {
        const auto now = std::time (nullptr);
        std::tm utc {};
        char text[32] = {};
        if (gmtime_r (&now, &utc) == nullptr || std::strftime (text, sizeof (text), "%Y-%m-%dT%H:%M:%SZ", &utc) == 0)
            return "unknown-time";
        return text;
    }
}
