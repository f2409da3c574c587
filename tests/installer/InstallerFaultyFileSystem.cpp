#include "InstallerFaultyFileSystem.h"

#include <numeric>
#include <string>

const char* toString (InstallerFileOperation operation)
{
    switch (operation)
    {
        case InstallerFileOperation::createFolder: return "createFolder";
        case InstallerFileOperation::remove:       return "remove";
        case InstallerFileOperation::copy:         return "copy";
        case InstallerFileOperation::list:         return "list";
        case InstallerFileOperation::move:         return "move";
        case InstallerFileOperation::exchange:     return "exchange";
    }
    return "?";
}

std::ostream& operator<< (std::ostream& stream, InstallerFileOperation operation)
{
    return stream << toString (operation);
}

InstallerFaultyFileSystem::InstallerFaultyFileSystem (VeltraneInstallFileSystem& inner) : files (inner) {}

void InstallerFaultyFileSystem::failAt (InstallerFileOperation operation, int occurrence)
{
    failingKind = operation;
    failingOccurrence = occurrence;
}

void InstallerFaultyFileSystem::stopAtChange (int change)
{
    stoppingChange = change;
}

int InstallerFaultyFileSystem::count (InstallerFileOperation operation) const
{
    return counts[static_cast<std::size_t> (operation)];
}

int InstallerFaultyFileSystem::totalChanges() const
{
    return std::accumulate (counts.begin(), counts.end(), 0) - count (InstallerFileOperation::list);
}

std::string InstallerFaultyFileSystem::failureText (InstallerFileOperation operation, int occurrence)
{
    return std::string ("Injected failure of ") + toString (operation) + " #" + std::to_string (occurrence) + ".";
}

VeltraneFileError InstallerFaultyFileSystem::injected (InstallerFileOperation operation)
{
    const auto occurrence = ++counts[static_cast<std::size_t> (operation)];
    if (operation == failingKind && occurrence == failingOccurrence)
        return failureText (operation, occurrence);
    if (stoppingChange > 0 && operation != InstallerFileOperation::list && totalChanges() >= stoppingChange)
        return std::string ("Stopped before change #") + std::to_string (stoppingChange) + ".";
    return {};
}

bool InstallerFaultyFileSystem::exists (const Path& path)
{
    return files.exists (path);
}

VeltraneFileError InstallerFaultyFileSystem::createFolder (const Path& folder)
{
    if (auto error = injected (InstallerFileOperation::createFolder))
        return error;
    return files.createFolder (folder);
}

VeltraneFileError InstallerFaultyFileSystem::remove (const Path& path)
{
    if (auto error = injected (InstallerFileOperation::remove))
        return error;
    return files.remove (path);
}

VeltraneFileError InstallerFaultyFileSystem::copy (const Path& from, const Path& to)
{
    if (auto error = injected (InstallerFileOperation::copy))
        return error;
    return files.copy (from, to);
}

VeltraneFileError InstallerFaultyFileSystem::move (const Path& from, const Path& to)
{
    if (auto error = injected (InstallerFileOperation::move))
        return error;
    return files.move (from, to);
}

VeltraneFileError InstallerFaultyFileSystem::exchange (const Path& first, const Path& second)
{
    if (auto error = injected (InstallerFileOperation::exchange))
        return error;
    return files.exchange (first, second);
}

VeltraneFileError InstallerFaultyFileSystem::listVisible (const Path& folder, std::vector<std::string>& names)
{
    if (auto error = injected (InstallerFileOperation::list))
        return error;
    return files.listVisible (folder, names);
}

std::optional<std::string> InstallerFaultyFileSystem::readFile (const Path& file)
{
    return files.readFile (file);
}
