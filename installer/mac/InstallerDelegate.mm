#import "InstallerDelegate.h"

#include "VeltraneCocoaDialogs.h"
#include "VeltraneCocoaFileSystem.h"
#include "VeltraneCocoaPropertyListReader.h"
#include "VeltraneConfinedFileSystem.h"
#include "VeltraneInstaller.h"
#include "VeltraneInstallerTexts.h"

namespace
{
    std::string currentIsoDate()
    {
        NSISO8601DateFormatter* formatter = [[NSISO8601DateFormatter alloc] init];
        return [[formatter stringFromDate: [NSDate date]] UTF8String];
    }
}

@implementation InstallerDelegate

- (instancetype) init
{
    if ((self = [super init]))
    {
        _bundleIdentifier = @(VeltraneInstallerTexts::bundleIdentifier);
        _version = @(VeltraneInstallerTexts::version);
    }
    return self;
}

- (void) applicationDidFinishLaunching: (NSNotification*) notification
{
    (void) notification;
    [NSApp activateIgnoringOtherApps: YES];
    [self showDisclaimer];
}

- (void) showDisclaimer
{
    NSURL* resources = [[NSBundle mainBundle] resourceURL];
    NSURL* home = [[NSFileManager defaultManager] homeDirectoryForCurrentUser];

    std::optional<std::filesystem::path> resourceFolder;
    if (resources != nil)
        resourceFolder = std::filesystem::path ([resources fileSystemRepresentation]);

    const auto plan = VeltraneInstallPlan::forMac (resourceFolder, [home fileSystemRepresentation]);

    VeltraneCocoaFileSystem cocoaFiles;
    VeltraneConfinedFileSystem files (cocoaFiles, plan.writeAreas);
    VeltraneCocoaPropertyListReader propertyLists;
    VeltraneCocoaDialogs dialogs;
    VeltraneInstaller installer (files, propertyLists, dialogs, currentIsoDate, [self.bundleIdentifier UTF8String]);

    installer.run (plan);
    [NSApp terminate: nil];
}

@end
