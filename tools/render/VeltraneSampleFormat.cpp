#include "VeltraneSampleFormat.h"

std::optional<VeltraneSampleFormat> VeltraneSampleFormat::parse (const juce::String& text)
{
    const auto t = text.trim().toLowerCase();

    if (t == "16")
        return int16();
    if (t == "24")
        return int24();
    if (t == "32i")
        return int32();
    if (t == "32" || t == "32f" || t == "float")
        return float32();
    return std::nullopt;
}

juce::String VeltraneSampleFormat::describe() const
{
    return juce::String (bits) + "-bit" + (isFloat ? " float" : bits == 32 ? " integer" : "");
}
