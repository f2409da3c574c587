#pragma once

#include <string_view>

// Saved-state text that JUCE 7's XML reader cannot be trusted with: text that is not
// well-formed UTF-8 (its reader walks UTF-8 by lead bytes and can step past the end), text
// larger than any state this plug-in writes, and anything VeltraneXmlShapeCheck refuses
// (deep nesting, a DOCTYPE, processing instructions after the declaration). None of these
// occurs in a state this plug-in writes, so such a blob is corrupt and ignored whole.
namespace VeltraneStateBlobCheck
{
// The largest XML text of a state that is read (a saved state is about 1.3 kB), and the
// deepest nesting (a saved state nests two deep, a preset file three).
inline constexpr std::size_t maximumTextBytes = 1024 * 1024;
inline constexpr int maximumDepth = 16;

// The blob's XML text as getXmlFromBinary would read it, up to its first zero byte;
// empty when the blob is too short to hold any.
std::string_view text (const void* data, int sizeInBytes) noexcept;

bool isWellFormedUtf8 (std::string_view text) noexcept;

// Why the text must not reach JUCE's parser ("too large", "nested too deeply", "not
// well-formed XML", "not UTF-8 text"), or nullptr when it may.
const char* problemWith (std::string_view text, std::size_t maximumBytes = maximumTextBytes) noexcept;

inline bool isSafeToParse (const void* data, int sizeInBytes) noexcept
{
    return problemWith (text (data, sizeInBytes)) == nullptr;
}
} // namespace VeltraneStateBlobCheck
