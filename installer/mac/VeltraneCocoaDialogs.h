#pragma once

#include "VeltraneInstallerDialogs.h"

// The installer's dialogs as modal NSAlerts, the application activated first.
class VeltraneCocoaDialogs : public VeltraneInstallerDialogs
{
public:
    std::optional<std::size_t> run (const VeltraneAlert& alert) override;
};
