#pragma once

#include "VeltraneInstallerDialogs.h"

#include <iosfwd>

// The installer's dialogs as terminal prompts. A choice between buttons is asked for by number;
// with answerYes the last button (the one that goes ahead) is chosen without asking.
class VeltraneTerminalDialogs : public VeltraneInstallerDialogs
{
public:
    VeltraneTerminalDialogs (std::istream& input, std::ostream& output, std::ostream& errors, bool answerYes);

    std::optional<std::size_t> run (const VeltraneAlert& alert) override;

private:
    std::optional<std::size_t> ask (const VeltraneAlert& alert);

    std::istream& input;
    std::ostream& output;
    std::ostream& errors;
    bool answerYes;
};
