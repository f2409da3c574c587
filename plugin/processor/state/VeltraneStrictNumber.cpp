#include "processor/state/VeltraneStrictNumber.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace VeltraneStrictNumber
{
namespace
{
bool isDigit (char c) noexcept
{
    return c >= '0' && c <= '9';
}

// Skips a run of digits from i; returns how many there were.
std::size_t skipDigits (std::string_view text, std::size_t& i) noexcept
{
    const auto start = i;
    while (i < text.size() && isDigit (text[i]))
        ++i;
    return i - start;
}

bool hasNumberShape (std::string_view text) noexcept
{
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;

    auto digits = skipDigits (text, i);
    if (i < text.size() && text[i] == '.')
    {
        ++i;
        digits += skipDigits (text, i);
    }
    if (digits == 0)
        return false;

    if (i < text.size() && (text[i] == 'e' || text[i] == 'E'))
    {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            ++i;
        if (skipDigits (text, i) == 0)
            return false;
    }

    return i == text.size();
}
} // namespace

std::optional<double> parse (std::string_view text) noexcept
{
    if (text.empty() || text.size() > maximumLength || ! hasNumberShape (text))
        return std::nullopt;

    // std::from_chars takes no leading '+'.
    if (text.front() == '+')
        text.remove_prefix (1);

    double value = 0.0;
    const auto* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars (text.data(), end, value, std::chars_format::general);

    if (error != std::errc() || stop != end || ! std::isfinite (value))
        return std::nullopt;
    return value;
}

std::optional<float> parseFloat (std::string_view text) noexcept
{
    const auto value = parse (text);
    if (! value.has_value() || std::abs (*value) > (double) std::numeric_limits<float>::max())
        return std::nullopt;
    return (float) *value;
}
} // namespace VeltraneStrictNumber
