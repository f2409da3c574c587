#import "InstallerDelegate.h"

int main (int, const char*[])
{
    @autoreleasepool
    {
        NSApplication* application = [NSApplication sharedApplication];
        InstallerDelegate* delegate = [[InstallerDelegate alloc] init];
        [application setActivationPolicy: NSApplicationActivationPolicyRegular];
        [application setDelegate: delegate];
        [application run];
    }
    return 0;
}
