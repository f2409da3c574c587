#pragma once

#include <optional>
#include <string_view>

// Reads a decimal number from untrusted text: an optional sign, digits with an optional
// point and an optional exponent, nothing else (no spaces, no "inf" or "nan", no hex). It
// rounds correctly and never depends on the locale. JUCE's text-to-double reader is not
// used: it overflows a signed int on long exponents and reads "5e4294967297" as 50.
namespace VeltraneStrictNumber
{
// Longer text is refused: no number this plug-in writes comes near it.
inline constexpr std::size_t maximumLength = 64;

// The value, or nothing when the text is not such a number or its magnitude lies beyond
// a double's range (an overflow is never read as infinity, nor an underflow as zero).
std::optional<double> parse (std::string_view text) noexcept;

// As parse(), and the value must be finite as a float too.
std::optional<float> parseFloat (std::string_view text) noexcept;
} // namespace VeltraneStrictNumber
