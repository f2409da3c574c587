#pragma once

#import <AppKit/AppKit.h>

// Runs the installer once the application has started, then quits.
@interface InstallerDelegate : NSObject <NSApplicationDelegate>

@property (nonatomic, readonly, copy) NSString* bundleIdentifier;
@property (nonatomic, readonly, copy) NSString* version;

- (void) showDisclaimer;

@end
