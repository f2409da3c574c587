#include "VeltraneCocoaDialogs.h"

#import <AppKit/AppKit.h>

std::optional<std::size_t> VeltraneCocoaDialogs::run (const VeltraneAlert& alert)
{
    NSAlert* panel = [[NSAlert alloc] init];
    switch (alert.style)
    {
        case VeltraneAlertStyle::warning:       [panel setAlertStyle: NSAlertStyleWarning]; break;
        case VeltraneAlertStyle::informational: [panel setAlertStyle: NSAlertStyleInformational]; break;
        case VeltraneAlertStyle::critical:      [panel setAlertStyle: NSAlertStyleCritical]; break;
    }
    [panel setMessageText: @(alert.message.c_str())];
    [panel setInformativeText: @(alert.informative.c_str())];
    for (const auto& title : alert.buttons)
        [panel addButtonWithTitle: @(title.c_str())];

    [NSApp activateIgnoringOtherApps: YES];
    const NSModalResponse response = [panel runModal];

    if (response < NSAlertFirstButtonReturn
        || response >= NSAlertFirstButtonReturn + static_cast<NSModalResponse> (alert.buttons.size()))
        return std::nullopt;
    return static_cast<std::size_t> (response - NSAlertFirstButtonReturn);
}
