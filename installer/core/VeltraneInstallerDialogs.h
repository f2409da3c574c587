#pragma once

#include "VeltraneAlert.h"

#include <cstddef>
#include <optional>

// Shows the installer's dialogs; each platform supplies them.
class VeltraneInstallerDialogs
{
public:
    virtual ~VeltraneInstallerDialogs() = default;

    // Shows the alert and waits for the user. Returns the index of the chosen button,
    // or nothing when no answer could be obtained.
    virtual std::optional<std::size_t> run (const VeltraneAlert& alert) = 0;
};
