#pragma once

#include <juce_core/juce_core.h>

#include <optional>

// How output samples are stored: fixed point of 16, 24 or 32 bits, or 32-bit float.
struct VeltraneSampleFormat
{
    int bits = 32;
    bool isFloat = true;

    static constexpr VeltraneSampleFormat int16() { return { 16, false }; }
    static constexpr VeltraneSampleFormat int24() { return { 24, false }; }
    static constexpr VeltraneSampleFormat int32() { return { 32, false }; }
    static constexpr VeltraneSampleFormat float32() { return { 32, true }; }

    // "16", "24", "32i", "32" (float), "32f" or "float"; empty for anything else.
    static std::optional<VeltraneSampleFormat> parse (const juce::String& text);

    // e.g. "16-bit", "32-bit integer" or "32-bit float"
    juce::String describe() const;

    bool operator== (const VeltraneSampleFormat& other) const { return bits == other.bits && isFloat == other.isFloat; }
};
