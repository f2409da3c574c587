#include "VeltraneConfinedFileSystem.h"

#include <algorithm>
#include <system_error>

namespace fs = std::filesystem;

namespace
{
    fs::path withoutTrailingSeparator (const fs::path& path)
    {
        auto normal = path.lexically_normal();
        return normal.has_filename() || normal == normal.root_path() ? normal : normal.parent_path();
    }

    bool isSameOrBelow (const fs::path& path, const fs::path& folder)
    {
        const auto p = withoutTrailingSeparator (path);
        const auto f = withoutTrailingSeparator (folder);
        return std::mismatch (f.begin(), f.end(), p.begin(), p.end()).first == f.end();
    }

    // The path with every link in its existing part followed.
    std::optional<fs::path> resolved (const fs::path& path)
    {
        std::error_code ec;
        auto result = fs::weakly_canonical (path, ec);
        if (ec)
            return std::nullopt;
        return result;
    }

    // Users often keep a plug-in folder on another disk behind a link: the area's own link, and
    // only that one, may lead anywhere. The folder it names must lie below the limit itself.
    std::optional<fs::path> areaRoot (const VeltraneWriteArea& area)
    {
        std::error_code ec;
        const auto folder = withoutTrailingSeparator (area.folder);
        if (! fs::is_symlink (folder, ec))
        {
            const auto root = resolved (folder);
            const auto limit = resolved (area.mustStayBelow);
            if (! root || ! limit || ! isSameOrBelow (*root, *limit))
                return std::nullopt;
            return root;
        }

        const auto parent = resolved (folder.parent_path());
        const auto limit = resolved (area.mustStayBelow);
        if (! parent || ! limit || ! isSameOrBelow (*parent / folder.filename(), *limit))
            return std::nullopt;

        auto target = fs::read_symlink (folder, ec);
        if (ec)
            return std::nullopt;
        if (target.is_relative())
            target = *parent / target;
        return resolved (target);
    }
}

VeltraneConfinedFileSystem::VeltraneConfinedFileSystem (VeltraneInstallFileSystem& inner,
                                                        std::vector<VeltraneWriteArea> writeAreas)
    : files (inner), areas (std::move (writeAreas))
{
}

VeltraneFileError VeltraneConfinedFileSystem::checkWritable (const Path& path, bool followItself) const
{
    const auto normal = withoutTrailingSeparator (path);
    const auto area = std::find_if (areas.begin(), areas.end(), [&] (const VeltraneWriteArea& a)
                                    { return path.is_absolute() && isSameOrBelow (normal, a.folder); });

    const auto reached = area == areas.end() ? std::nullopt : resolved (followItself ? normal : normal.parent_path());
    const auto root = area == areas.end() ? std::nullopt : areaRoot (*area);

    if (! reached || ! root || ! isSameOrBelow (*reached, *root))
        return "\u201C" + path.string() + "\u201D is outside the folders the installer may change.";

    return {};
}

bool VeltraneConfinedFileSystem::exists (const Path& path)
{
    return files.exists (path);
}

VeltraneFileError VeltraneConfinedFileSystem::createFolder (const Path& folder)
{
    if (auto refusal = checkWritable (folder, true))
        return refusal;
    return files.createFolder (folder);
}

VeltraneFileError VeltraneConfinedFileSystem::remove (const Path& path)
{
    if (auto refusal = checkWritable (path, false))
        return refusal;
    return files.remove (path);
}

VeltraneFileError VeltraneConfinedFileSystem::copy (const Path& from, const Path& to)
{
    if (auto refusal = checkWritable (to, false))
        return refusal;
    return files.copy (from, to);
}

VeltraneFileError VeltraneConfinedFileSystem::move (const Path& from, const Path& to)
{
    if (auto refusal = checkWritable (from, false))
        return refusal;
    if (auto refusal = checkWritable (to, false))
        return refusal;
    return files.move (from, to);
}

VeltraneFileError VeltraneConfinedFileSystem::exchange (const Path& first, const Path& second)
{
    if (auto refusal = checkWritable (first, false))
        return refusal;
    if (auto refusal = checkWritable (second, false))
        return refusal;
    return files.exchange (first, second);
}

VeltraneFileError VeltraneConfinedFileSystem::listVisible (const Path& folder, std::vector<std::string>& names)
{
    return files.listVisible (folder, names);
}

std::optional<std::string> VeltraneConfinedFileSystem::readFile (const Path& file)
{
    return files.readFile (file);
}
