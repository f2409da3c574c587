#include "editor/shell/VeltraneEditorTexts.h"

#include "processor/parameters/VeltraneParameterTable.h"

namespace VeltraneEditorTexts
{
namespace
{
constexpr float noReading = -69.9f;
} // namespace

juce::String faderValueText (float db)
{
    return VeltraneValueFormats::faderText (db);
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
    const auto& characters = *VeltraneParameterTable::find (VeltraneParameterIds::driveType);
    return VeltraneParameterTable::valueText (characters, (float) index);
}

juce::String slotLabelText (int slot)
{
    return "-  SETTING " + juce::String::charToString ((juce::juce_wchar) ('A' + slot)) + "  -";
}

juce::String modifiedLabelText (const juce::String& label)
{
    return label.endsWith (" -") ? label.dropLastCharacters (2) + "* -" : label + "*";
}
} // namespace VeltraneEditorTexts
