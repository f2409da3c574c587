#pragma once

#include "VeltraneInstallerDialogs.h"

#include <vector>

// Answers every choice with a fixed button and keeps every alert shown.
class InstallerScriptedDialogs : public VeltraneInstallerDialogs
{
public:
    std::optional<std::size_t> answer = 1; // the disclaimer's install button

    std::vector<VeltraneAlert> shown;

    std::optional<std::size_t> run (const VeltraneAlert& alert) override
    {
        shown.push_back (alert);
        return alert.buttons.size() > 1 ? answer : std::optional<std::size_t> (0);
    }
};
