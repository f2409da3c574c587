#include "VeltraneTerminalDialogs.h"

#include <algorithm>
#include <cctype>
#include <istream>
#include <ostream>

namespace
{
    std::string trimmedLower (const std::string& text)
    {
        const auto first = std::find_if_not (text.begin(), text.end(), [] (unsigned char c) { return std::isspace (c); });
        const auto last = std::find_if_not (text.rbegin(), text.rend(), [] (unsigned char c) { return std::isspace (c); }).base();
        std::string result (first, std::max (first, last));
        std::transform (result.begin(), result.end(), result.begin(), [] (unsigned char c) { return static_cast<char> (std::tolower (c)); });
        return result;
    }

    std::string firstWordLower (const std::string& title)
    {
        return trimmedLower (title.substr (0, title.find (' ')));
    }
}

VeltraneTerminalDialogs::VeltraneTerminalDialogs (std::istream& in, std::ostream& out, std::ostream& err, bool yes)
    : input (in), output (out), errors (err), answerYes (yes)
{
}

std::optional<std::size_t> VeltraneTerminalDialogs::run (const VeltraneAlert& alert)
{
    auto& stream = alert.style == VeltraneAlertStyle::critical ? errors : output;
    stream << "\n" << alert.message << "\n\n" << alert.informative << "\n";

    if (alert.buttons.size() < 2)
    {
        stream.flush();
        return alert.buttons.empty() ? std::nullopt : std::optional<std::size_t> (0);
    }

    stream << "\n";
    for (std::size_t i = 0; i < alert.buttons.size(); ++i)
        stream << "  " << (i + 1) << ") " << alert.buttons[i] << "\n";

    return ask (alert);
}

std::optional<std::size_t> VeltraneTerminalDialogs::ask (const VeltraneAlert& alert)
{
    const auto count = alert.buttons.size();
    const auto prompt = "Type a number from 1 to " + std::to_string (count) + " and press Enter: ";

    if (answerYes)
    {
        output << prompt << count << " (--yes)\n" << std::flush;
        return count - 1;
    }

    for (;;)
    {
        output << prompt << std::flush;

        std::string line;
        if (! std::getline (input, line))
        {
            errors << "\nNo answer could be read, so nothing was installed. "
                      "Run the installer with --yes to install without being asked.\n" << std::flush;
            return std::nullopt;
        }

        const auto answer = trimmedLower (line);
        for (std::size_t i = 0; i < count; ++i)
            if (answer == std::to_string (i + 1) || answer == trimmedLower (alert.buttons[i])
                || answer == firstWordLower (alert.buttons[i]))
                return i;

        output << "Please answer with one of the numbers shown.\n";
    }
}
