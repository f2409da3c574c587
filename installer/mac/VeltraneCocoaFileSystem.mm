#include "VeltraneCocoaFileSystem.h"

#import <Foundation/Foundation.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace
{
    NSURL* urlFor (const std::filesystem::path& path)
    {
        return [NSURL fileURLWithPath: @(path.c_str())];
    }

    VeltraneFileError outcome (BOOL succeeded, NSError* error)
    {
        if (succeeded)
            return {};
        return std::string (error != nil ? [[error localizedDescription] UTF8String] : "The operation failed.");
    }
}

bool VeltraneCocoaFileSystem::exists (const Path& path)
{
    return [[NSFileManager defaultManager] fileExistsAtPath: @(path.c_str())];
}

VeltraneFileError VeltraneCocoaFileSystem::createFolder (const Path& folder)
{
    NSError* error = nil;
    const BOOL done = [[NSFileManager defaultManager] createDirectoryAtURL: urlFor (folder)
                                               withIntermediateDirectories: YES
                                                                attributes: nil
                                                                     error: &error];
    return outcome (done, error);
}

VeltraneFileError VeltraneCocoaFileSystem::remove (const Path& path)
{
    NSError* error = nil;
    return outcome ([[NSFileManager defaultManager] removeItemAtURL: urlFor (path) error: &error], error);
}

VeltraneFileError VeltraneCocoaFileSystem::copy (const Path& from, const Path& to)
{
    NSError* error = nil;
    return outcome ([[NSFileManager defaultManager] copyItemAtURL: urlFor (from) toURL: urlFor (to) error: &error], error);
}

VeltraneFileError VeltraneCocoaFileSystem::move (const Path& from, const Path& to)
{
    NSError* error = nil;
    return outcome ([[NSFileManager defaultManager] moveItemAtURL: urlFor (from) toURL: urlFor (to) error: &error], error);
}

VeltraneFileError VeltraneCocoaFileSystem::exchange (const Path& first, const Path& second)
{
    // RENAME_SWAP (macOS 10.12 and later) swaps both items in one step where the volume can (APFS).
    if (renamex_np (first.c_str(), second.c_str(), RENAME_SWAP) == 0)
        return {};
    if (errno != ENOTSUP && errno != EINVAL)
        return std::string ("Could not swap \u201C") + first.string() + "\u201D and \u201C" + second.string()
               + "\u201D: " + std::strerror (errno) + ".";

    // A volume without the swap (some network and FAT volumes): three renames through a
    // hidden name, the second path empty between the first two.
    const auto aside = second.parent_path() / ("." + second.filename().string() + ".swapping");
    if (auto error = move (second, aside))
        return error;
    if (auto error = move (first, second))
    {
        (void) move (aside, second);
        return error;
    }
    return move (aside, first);
}

VeltraneFileError VeltraneCocoaFileSystem::listVisible (const Path& folder, std::vector<std::string>& names)
{
    names.clear();
    NSError* error = nil;
    NSArray<NSURL*>* entries = [[NSFileManager defaultManager] contentsOfDirectoryAtURL: urlFor (folder)
                                                             includingPropertiesForKeys: @[ NSURLIsDirectoryKey ]
                                                                                options: NSDirectoryEnumerationSkipsHiddenFiles
                                                                                  error: &error];
    if (entries == nil)
        return outcome (NO, error);

    for (NSURL* entry in entries)
        names.emplace_back ([[entry lastPathComponent] fileSystemRepresentation]);
    return {};
}

std::optional<std::string> VeltraneCocoaFileSystem::readFile (const Path& file)
{
    NSData* data = [NSData dataWithContentsOfURL: urlFor (file)];
    if (data == nil)
        return std::nullopt;
    return std::string (static_cast<const char*> ([data bytes]), [data length]);
}
