#include "VeltraneParameterText.h"
#include "VeltraneKnobLaw.h"
#include "VeltraneParameterListing.h"

#include <cmath>
#include <cstdlib>

namespace
{
struct NumberWithUnit
{
    double number = 0.0;
    juce::String unit;
};

// "-18dB", "3 ms", "0.8": a finite number, then an optional unit of letters or %.
std::optional<NumberWithUnit> parseNumberWithUnit (const juce::String& text)
{
    const auto t = text.trim();
    if (t.isEmpty() || ! juce::String ("0123456789+-.").containsChar (t[0]))
        return std::nullopt;

    const auto s = t.toStdString();
    char* end = nullptr;
    const double number = std::strtod (s.c_str(), &end);
    if (end == s.c_str() || ! std::isfinite (number))
        return std::nullopt;

    const auto unit = juce::String (end).trim();
    if (! unit.containsOnly ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ%"))
        return std::nullopt;
    return NumberWithUnit { number, unit };
}

int editDistance (const juce::String& a, const juce::String& b)
{
    std::vector<int> row ((size_t) b.length() + 1);
    for (size_t j = 0; j < row.size(); ++j)
        row[j] = (int) j;

    for (int i = 1; i <= a.length(); ++i)
    {
        int diagonal = row[0];
        row[0] = i;
        for (int j = 1; j <= b.length(); ++j)
        {
            const int above = row[(size_t) j];
            row[(size_t) j] = std::min ({ above + 1, row[(size_t) j - 1] + 1,
                                          diagonal + (a[i - 1] == b[j - 1] ? 0 : 1) });
            diagonal = above;
        }
    }
    return row.back();
}

// The range as the table gives it (every parameter of the tree has its row there).
juce::String rangeOf (juce::RangedAudioParameter& param)
{
    const auto* row = VeltraneParameterTable::find (param.getParameterID());
    jassert (row != nullptr);
    return row != nullptr ? veltraneRangeText (*row) : juce::String();
}

// The factor from a unit to the parameter's own unit, if it takes that unit.
std::optional<double> unitFactor (const juce::String& label, const juce::String& unit)
{
    const auto u = unit.toLowerCase(), l = label.toLowerCase();
    if (u.isEmpty() || u == l)
        return 1.0;
    if (l == "hz" && u == "khz")
        return 1000.0;
    return std::nullopt;
}

juce::String setKnob (juce::RangedAudioParameter& param, const VeltraneKnobLaw& law, const juce::String& text)
{
    const auto id = param.getParameterID();
    const auto helpText = id + " takes " + law.unitsText();

    float position = 0.0f;

    if (text.trim().equalsIgnoreCase ("off") && law.kind == VeltraneKnobLaw::Kind::threshold)
    {
        position = 0.0f;
    }
    else
    {
        const auto parsed = parseNumberWithUnit (text);
        if (! parsed.has_value())
            return "value '" + text + "' for " + id + " is not a number; " + helpText;

        if (parsed->unit.isEmpty())
        {
            if (parsed->number < 0.0 || parsed->number > 1.0)
                return "knob position " + text.trim() + " for " + id + " is outside 0 .. 1; " + helpText;
            position = (float) parsed->number;
        }
        else
        {
            const auto value = law.parseValue (parsed->number, parsed->unit);
            if (! value.has_value())
                return "unit '" + parsed->unit + "' does not fit " + id + "; " + helpText;

            const auto p = law.positionFor (*value);
            if (! p.has_value())
                return "value " + text.trim() + " for " + id + " is outside " + law.rangeText() + "; " + helpText;
            position = *p;
        }
    }

    param.setValueNotifyingHost (param.convertTo0to1 (position));
    return {};
}
} // namespace

namespace VeltraneParameterText
{
juce::RangedAudioParameter* find (juce::AudioProcessorValueTreeState& tree, const juce::String& id)
{
    for (auto* p : tree.processor.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (p))
            if (ranged->getParameterID().equalsIgnoreCase (id.trim()))
                return ranged;
    return nullptr;
}

juce::StringArray nearestIds (juce::AudioProcessorValueTreeState& tree, const juce::String& id)
{
    const auto wanted = id.trim().toLowerCase();
    std::vector<std::pair<int, juce::String>> scored;

    for (auto* p : tree.processor.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (p))
        {
            const auto candidate = ranged->getParameterID();
            const auto lower = candidate.toLowerCase();
            // A word of the ID given alone ("threshold") counts as close.
            const int d = wanted.length() >= 3 && lower.contains (wanted) ? 1 : editDistance (wanted, lower);
            if (d <= std::max (2, wanted.length() / 3))
                scored.emplace_back (d, candidate);
        }

    std::stable_sort (scored.begin(), scored.end(), [] (const auto& a, const auto& b) { return a.first < b.first; });

    juce::StringArray ids;
    for (size_t i = 0; i < scored.size() && i < 3; ++i)
        ids.add (scored[i].second);
    return ids;
}

juce::String unitsText (juce::RangedAudioParameter& param)
{
    if (const auto law = VeltraneKnobLaw::forParameter (param.getParameterID()))
        return law->unitsText();
    if (auto* choice = dynamic_cast<juce::AudioParameterChoice*> (&param))
        return "one of " + choice->choices.joinIntoString (", ") + ", or an index 0 .. "
             + juce::String (choice->choices.size() - 1);
    if (dynamic_cast<juce::AudioParameterBool*> (&param) != nullptr)
        return "on/off, 1/0 or true/false";

    const auto label = param.getLabel();
    return "a value " + rangeOf (param) + (label.isNotEmpty() ? " " + label : juce::String())
         + (label.equalsIgnoreCase ("hz") ? " (Hz or kHz)" : juce::String());
}

juce::String set (juce::AudioProcessorValueTreeState& tree, const juce::String& idText, const juce::String& text)
{
    auto* param = find (tree, idText);

    if (param == nullptr)
    {
        const auto near = nearestIds (tree, idText);
        return "unknown parameter ID '" + idText + "'"
             + (near.isEmpty() ? juce::String() : "; did you mean " + near.joinIntoString (", ") + "?")
             + " (--list-parameters lists them)";
    }

    const auto id = param->getParameterID();

    if (const auto law = VeltraneKnobLaw::forParameter (id))
        return setKnob (*param, *law, text);

    float realValue = 0.0f;

    if (auto* choice = dynamic_cast<juce::AudioParameterChoice*> (param))
    {
        int index = -1;
        for (int i = 0; i < choice->choices.size(); ++i)
            if (choice->choices[i].equalsIgnoreCase (text.trim()))
                index = i;

        const auto parsed = parseNumberWithUnit (text);
        if (index < 0 && parsed.has_value() && parsed->unit.isEmpty() && std::floor (parsed->number) == parsed->number
            && parsed->number >= 0.0 && parsed->number < (double) choice->choices.size())
            index = (int) parsed->number;

        if (index < 0)
            return "value '" + text + "' for " + id + " must be an index from 0 to "
                 + juce::String (choice->choices.size() - 1) + " or one of: " + choice->choices.joinIntoString (", ");
        realValue = (float) index;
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
        const auto parsed = parseNumberWithUnit (text);
        if (! parsed.has_value())
            return "value '" + text + "' for " + id + " is not a number; " + id + " takes " + unitsText (*param);

        const auto factor = unitFactor (param->getLabel(), parsed->unit);
        if (! factor.has_value())
            return "unit '" + parsed->unit + "' does not fit " + id + "; " + id + " takes " + unitsText (*param);

        const double number = parsed->number * *factor;
        const auto& range = param->getNormalisableRange();

        if (number < (double) range.start || number > (double) range.end)
            return "value " + text.trim() + " for " + id + " is outside " + rangeOf (*param) + " "
                 + param->getLabel();

        realValue = (float) number;
    }

    param->setValueNotifyingHost (param->convertTo0to1 (realValue));
    return {};
}
} // namespace VeltraneParameterText
