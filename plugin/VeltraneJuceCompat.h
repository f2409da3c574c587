#pragma once

// Small stand-ins for JUCE names that arrived after 7.0.5, so that the code can use
// one spelling on every JUCE it builds against. Graphics names are in
// VeltraneJuceGraphicsCompat.h; this header needs juce_core only.

#include <juce_core/juce_core.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>

#if JUCE_VERSION < 0x070006
namespace juce
{
// Exact comparison of floating-point values, spelled so that intent is visible.
template <typename Type>
constexpr bool exactlyEqual (Type a, Type b) noexcept
{
   #if JUCE_GCC || JUCE_CLANG
    _Pragma ("GCC diagnostic push")
    _Pragma ("GCC diagnostic ignored \"-Wfloat-equal\"")
   #endif
    return a == b;
   #if JUCE_GCC || JUCE_CLANG
    _Pragma ("GCC diagnostic pop")
   #endif
}
} // namespace juce
#endif

namespace veltrane
{
// True when a and b differ by no more than max(|a|, |b|) * epsilon or by no more than
// the smallest normal value (the test the newer approximatelyEqual applies).
template <typename Type>
bool approximatelyEqual (Type a, Type b) noexcept
{
    static_assert (std::is_floating_point_v<Type>);
    const auto diff = std::abs (a - b);
    return diff <= std::numeric_limits<Type>::epsilon() * std::max (std::abs (a), std::abs (b))
        || diff <= std::numeric_limits<Type>::min();
}
} // namespace veltrane
