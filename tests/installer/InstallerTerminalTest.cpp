#include "VeltraneTerminalDialogs.h"

#include <gtest/gtest.h>

#include <sstream>

namespace
{
    const VeltraneAlert choice { VeltraneAlertStyle::warning, "Title", "Body text.", { "Cancel", "Install VST3 + LV2" } };

    struct Conversation
    {
        std::istringstream input;
        std::ostringstream output, errors;
        std::optional<std::size_t> answer;

        Conversation (const std::string& typed, const VeltraneAlert& alert, bool yes = false) : input (typed)
        {
            VeltraneTerminalDialogs dialogs (input, output, errors, yes);
            answer = dialogs.run (alert);
        }
    };
}

TEST (InstallerTerminal, ReadsTheChosenButton)
{
    struct Case { const char* typed; std::optional<std::size_t> expected; int prompts; };
    const std::vector<Case> cases {
        { "1\n", 0, 1 },
        { "2\n", 1, 1 },
        { "  2  \n", 1, 1 },
        { "2", 1, 1 },
        { "install\n", 1, 1 },
        { "CANCEL\n", 0, 1 },
        { "Install VST3 + LV2\n", 1, 1 },
        { "3\nyes\n\n2\n", 1, 4 },
        { "", std::nullopt, 1 },
        { "maybe\n", std::nullopt, 2 },
    };

    for (const auto& c : cases)
    {
        Conversation talk (c.typed, choice);
        EXPECT_EQ (talk.answer, c.expected) << '"' << c.typed << '"';

        const auto out = talk.output.str();
        std::size_t prompts = 0;
        for (auto at = out.find ("Type a number from 1 to 2"); at != std::string::npos; at = out.find ("Type a number", at + 1))
            ++prompts;
        EXPECT_EQ (prompts, static_cast<std::size_t> (c.prompts)) << '"' << c.typed << '"';
        EXPECT_NE (out.find ("Title\n\nBody text.\n\n  1) Cancel\n  2) Install VST3 + LV2\n"), std::string::npos) << out;

        const bool unanswered = ! c.expected.has_value();
        EXPECT_EQ (talk.errors.str().find ("No answer could be read, so nothing was installed.") != std::string::npos, unanswered);
    }
}

TEST (InstallerTerminal, YesChoosesTheLastButtonWithoutReading)
{
    Conversation talk ("1\n", choice, true);
    EXPECT_EQ (talk.answer, 1u);
    EXPECT_EQ (talk.input.tellg(), 0); // nothing consumed
    EXPECT_NE (talk.output.str().find ("2 (--yes)"), std::string::npos);
}

TEST (InstallerTerminal, SingleButtonAlertsAreShownWithoutAsking)
{
    for (const auto style : { VeltraneAlertStyle::informational, VeltraneAlertStyle::critical })
    {
        Conversation talk ("", { style, "Done", "All good.", { "OK" } });
        EXPECT_EQ (talk.answer, 0u);

        const bool critical = style == VeltraneAlertStyle::critical;
        EXPECT_EQ ((critical ? talk.errors : talk.output).str(), "\nDone\n\nAll good.\n");
        EXPECT_EQ ((critical ? talk.output : talk.errors).str(), "");
    }
}
