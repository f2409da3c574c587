#pragma once

#include <cstddef>
#include <string_view>

// A check of XML text made before JUCE's parser sees it. That parser recurses once per
// nested element (a few hundred kilobytes of "<a><a>..." overflow any thread's stack),
// expands entities from a DOCTYPE into further elements and does not return from some
// processing instructions. This check walks the text without recursion and passes only
// plain XML of the kind this plug-in writes: an optional declaration, elements with quoted
// attributes, text, comments and CDATA, the five named entities and character references,
// matching end tags, and no element nested deeper than the limit.
namespace VeltraneXmlShapeCheck
{
enum class Verdict
{
    fine,
    tooLarge,
    tooDeep,
    malformed
};

struct Limits
{
    std::size_t maximumBytes;
    int maximumDepth; // the root element alone is depth 1
};

Verdict check (std::string_view text, Limits limits) noexcept;

// A few words for a message: "nested too deeply", "too large", "not well-formed XML".
const char* describe (Verdict verdict) noexcept;
} // namespace VeltraneXmlShapeCheck
