#include "editor/shell/VeltraneEditorTexts.h"

#include <array>

namespace VeltraneEditorTexts
{
namespace
{
constexpr float silenceDb = -95.0f;
constexpr float noReading = -69.9f;
} // namespace

juce::String faderValueText (float db)
{
    if (db <= silenceDb)
        return juce::String::fromUTF8 ("-\xe2\x88\x9e dB");

    return juce::String (db, 1) + " dB";
}

juce::String autoGainTargetText (float targetDb)
{
    if (targetDb > -0.2f)
        return "-0.1 dBu";

    return juce::String (juce::roundToInt (targetDb)) + " dBu";
}

juce::String measureText (bool measuring, float progress)
{
    if (! measuring)
        return "MEASURE";

    return "MEASURE  " + juce::String (juce::roundToInt (progress * 100.0f)) + "%";
}

juce::String loudnessText (float value)
{
    if (value <= noReading)
        return "--";

    return juce::String (value, 1);
}

juce::String driveCharacterName (int index)
{
    static const std::array<const char*, 4> names { "OH YEAH...", "ROUND ME", "MUD SLIDE", "FRESH BREEZE" };
    return names[(size_t) juce::jlimit (0, 3, index)];
}
} // namespace VeltraneEditorTexts
