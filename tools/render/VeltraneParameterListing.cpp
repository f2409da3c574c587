#include "VeltraneParameterListing.h"
#include "VeltraneKnobLaw.h"

#include <ostream>

namespace
{
juce::String numberText (float v)
{
    return juce::String (v, 3).trimCharactersAtEnd ("0").trimCharactersAtEnd (".");
}

struct Row
{
    juce::String id, range, unit, defaultValue, choices;
};

Row describe (juce::RangedAudioParameter& param)
{
    Row row { param.getParameterID(), {}, {}, {}, {} };
    const float defaultValue = param.convertFrom0to1 (param.getDefaultValue());

    if (const auto law = VeltraneKnobLaw::forParameter (row.id))
    {
        row.range = law->rangeText();
        row.unit = law->unit();
        row.defaultValue = law->format (defaultValue);
        row.choices = "or a knob position 0..1 (default " + numberText (defaultValue) + ")";
    }
    else if (auto* choice = dynamic_cast<juce::AudioParameterChoice*> (&param))
    {
        row.range = "list";
        row.defaultValue = choice->choices[juce::roundToInt (defaultValue)];
        row.choices = choice->choices.joinIntoString (", ");
    }
    else if (dynamic_cast<juce::AudioParameterBool*> (&param) != nullptr)
    {
        row.range = "switch";
        row.defaultValue = defaultValue >= 0.5f ? "on" : "off";
        row.choices = "on, off";
    }
    else
    {
        const auto& r = param.getNormalisableRange();
        row.range = numberText (r.start) + " .. " + numberText (r.end);
        row.unit = param.getLabel();
        row.defaultValue = numberText (defaultValue);
        if (row.unit.equalsIgnoreCase ("hz"))
            row.choices = "Hz or kHz";
    }
    return row;
}
} // namespace

void printVeltraneParameterList (juce::AudioProcessorValueTreeState& tree, std::ostream& out)
{
    const auto line = [&out] (const Row& r)
    {
        out << (r.id.paddedRight (' ', 24) + r.range.paddedRight (' ', 24) + r.unit.paddedRight (' ', 5)
                + r.defaultValue.paddedRight (' ', 13) + r.choices).trimEnd()
            << "\n";
    };

    line ({ "ID", "range", "unit", "default", "choices / notes" });

    for (auto* p : tree.processor.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (p))
            line (describe (*ranged));
}
