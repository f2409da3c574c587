#include "VeltraneCocoaFileSystem.h"

#import <Foundation/Foundation.h>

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
