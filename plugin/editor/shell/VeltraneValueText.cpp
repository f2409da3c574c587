#include "editor/shell/VeltraneValueText.h"

#include "processor/parameters/VeltraneParameterTable.h"

namespace VeltraneValueText
{
juce::String controlName (const juce::String& parameterId)
{
    if (const auto* row = VeltraneParameterTable::find (parameterId))
        return row->controlName;
    return parameterId;
}

juce::String valueText (const juce::RangedAudioParameter& parameter, float v)
{
    if (const auto* row = VeltraneParameterTable::find (parameter.paramID))
        return VeltraneParameterTable::valueText (*row, v);
    return VeltraneValueFormats::switchText (v);
}
} // namespace VeltraneValueText
