#include "editor/shell/VeltraneParameterAccess.h"

namespace VeltraneParameterAccess
{
float value (const juce::AudioProcessorValueTreeState& tree, const char* id)
{
    if (const auto* raw = tree.getRawParameterValue (id))
        return raw->load();
    return 0.0f;
}

void setAsGesture (juce::AudioProcessorValueTreeState& tree, const char* id, float realValue)
{
    if (auto* parameter = tree.getParameter (id))
    {
        parameter->beginChangeGesture();
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (realValue));
        parameter->endChangeGesture();
    }
}
} // namespace VeltraneParameterAccess
