#pragma once

// Where a knob position or an amount 0..1 counts as off: a compressor's threshold, the mix,
// a crossfade's level, a knob's glow. The processor and the editor read the same rule.
namespace VeltraneOffRule
{
inline constexpr float cutoff = 0.0001f;

// Off at or below the cut-off; written so that NaN counts as off.
constexpr bool isOff (float position) noexcept
{
    return ! (position > cutoff);
}
} // namespace VeltraneOffRule
