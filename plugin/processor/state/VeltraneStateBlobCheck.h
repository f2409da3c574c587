#pragma once

#include <string_view>

// Saved-state text that JUCE 7's XML reader cannot be trusted with: it walks UTF-8 by lead
// bytes and can step past the end of text that is not well-formed UTF-8, and it never
// returns from an element in which a processing instruction is followed by text. Neither
// occurs in a state this plug-in writes, so such a blob is corrupt and ignored whole.
namespace VeltraneStateBlobCheck
{
// The blob's XML text as getXmlFromBinary would read it, up to its first zero byte;
// empty when the blob is too short to hold any.
std::string_view text (const void* data, int sizeInBytes) noexcept;

bool isWellFormedUtf8 (std::string_view text) noexcept;

// True when the only processing instruction is a leading XML declaration.
bool hasNoProcessingInstructionsAfterDeclaration (std::string_view text) noexcept;

inline bool isSafeToParse (const void* data, int sizeInBytes) noexcept
{
    const auto t = text (data, sizeInBytes);
    return isWellFormedUtf8 (t) && hasNoProcessingInstructionsAfterDeclaration (t);
}
} // namespace VeltraneStateBlobCheck
