#include "VeltraneParameterText.h"

#include <cmath>

namespace
{
bool parseNumber (const juce::String& text, double& out)
{
    const auto t = text.trim();
    if (t.isEmpty() || ! t.containsOnly ("0123456789.eE+-"))
        return false;

    // Reject leftovers such as "1-2" or "e": the value must read back from its own digits.
    const auto s = t.toStdString();
    char* end = nullptr;
    out = std::strtod (s.c_str(), &end);
    return end != nullptr && *end == '\0' && std::isfinite (out);
}
} // namespace

juce::String setParameterFromText (juce::AudioProcessorValueTreeState& tree,
                                   const juce::String& id, const juce::String& text)
{
    auto* param = tree.getParameter (id);

    if (param == nullptr)
        return "unknown parameter ID '" + id + "'";

    float realValue = 0.0f;

    if (auto* choice = dynamic_cast<juce::AudioParameterChoice*> (param))
    {
        const auto index = choice->choices.indexOf (text.trim());
        double number = 0.0;

        if (index >= 0)
            realValue = (float) index;
        else if (parseNumber (text, number) && std::floor (number) == number
                 && number >= 0.0 && number < (double) choice->choices.size())
            realValue = (float) number;
        else
            return "value '" + text + "' for " + id + " must be an index from 0 to "
                 + juce::String (choice->choices.size() - 1) + " or one of: "
                 + choice->choices.joinIntoString (", ");
    }
    else if (dynamic_cast<juce::AudioParameterBool*> (param) != nullptr)
    {
        const auto t = text.trim().toLowerCase();

        if (t == "1" || t == "on" || t == "true")
            realValue = 1.0f;
        else if (t == "0" || t == "off" || t == "false")
            realValue = 0.0f;
        else
            return "value '" + text + "' for " + id + " must be 0/1, on/off or true/false";
    }
    else
    {
        double number = 0.0;

        if (! parseNumber (text, number))
            return "value '" + text + "' for " + id + " is not a number";

        const auto& range = param->getNormalisableRange();

        if (number < (double) range.start || number > (double) range.end)
            return "value " + text.trim() + " for " + id + " is outside "
                 + juce::String (range.start) + " .. " + juce::String (range.end);

        realValue = (float) number;
    }

    param->setValueNotifyingHost (param->convertTo0to1 (realValue));
    return {};
}
