#include "processor/state/VeltraneStateBlobCheck.h"
#include "processor/state/VeltraneXmlShapeCheck.h"

#include <juce_core/juce_core.h>

namespace VeltraneStateBlobCheck
{
std::string_view text (const void* data, int sizeInBytes) noexcept
{
    if (data == nullptr || sizeInBytes <= 8)
        return {};

    const auto* bytes = static_cast<const char*> (data);
    const auto length = (juce::int64) juce::ByteOrder::littleEndianInt (bytes + 4);
    const auto n = (size_t) juce::jlimit ((juce::int64) 0, (juce::int64) sizeInBytes - 8, length);
    const std::string_view all (bytes + 8, n);
    return all.substr (0, all.find ('\0'));
}

bool isWellFormedUtf8 (std::string_view text) noexcept
{
    const auto n = text.size();

    for (size_t i = 0; i < n;)
    {
        const auto lead = (unsigned char) text[i];
        const size_t extra = lead < 0x80 ? 0 : lead >= 0xc2 && lead <= 0xdf ? 1
                           : lead >= 0xe0 && lead <= 0xef ? 2 : lead >= 0xf0 && lead <= 0xf4 ? 3 : 4;

        if (extra > 3 || i + extra >= n)
            return false;

        for (size_t k = 1; k <= extra; ++k)
            if (((unsigned char) text[i + k] & 0xc0) != 0x80)
                return false;

        i += extra + 1;
    }

    return true;
}

const char* problemWith (std::string_view text, std::size_t maximumBytes) noexcept
{
    namespace shape = VeltraneXmlShapeCheck;

    if (text.size() > maximumBytes)
        return shape::describe (shape::Verdict::tooLarge);
    if (! isWellFormedUtf8 (text))
        return "not UTF-8 text";

    const auto verdict = shape::check (text, { maximumBytes, maximumDepth });
    return verdict == shape::Verdict::fine ? nullptr : shape::describe (verdict);
}
} // namespace VeltraneStateBlobCheck
