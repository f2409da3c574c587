#include "VeltraneParameterListing.h"
#include "VeltraneKnobLaw.h"

#include <ostream>

namespace
{
namespace table = VeltraneParameterTable;

juce::String numberText (float v)
{
    return juce::String (v, 3).trimCharactersAtEnd ("0").trimCharactersAtEnd (".");
}

struct Line
{
    juce::String id, range, unit, defaultValue, choices;
};

Line describe (const table::Row& row)
{
    Line line { row.id, {}, {}, {}, {} };
    const float defaultValue = row.defaultValue;

    if (const auto law = VeltraneKnobLaw::forParameter (row.id))
    {
        line.range = law->rangeText();
        line.unit = law->unit();
        line.defaultValue = law->format (defaultValue);
        line.choices = "or a knob position 0..1 (default " + numberText (defaultValue) + ")";
    }
    else if (row.kind == table::Kind::list)
    {
        line.range = "list";
        line.defaultValue = table::valueText (row, defaultValue);
        line.choices = table::choices (row).joinIntoString (", ");
    }
    else if (row.kind == table::Kind::toggle)
    {
        line.range = "switch";
        line.defaultValue = defaultValue >= 0.5f ? "on" : "off";
        line.choices = "on, off";
    }
    else
    {
        line.range = veltraneRangeText (row);
        line.unit = row.unit;
        line.defaultValue = numberText (defaultValue);
        if (line.unit.equalsIgnoreCase ("hz"))
            line.choices = "Hz or kHz";
    }
    return line;
}
} // namespace

juce::String veltraneRangeText (const VeltraneParameterTable::Row& row)
{
    return numberText (row.start) + " .. " + numberText (row.end);
}

void printVeltraneParameterList (std::ostream& out)
{
    const auto print = [&out] (const Line& l)
    {
        out << (l.id.paddedRight (' ', 24) + l.range.paddedRight (' ', 24) + l.unit.paddedRight (' ', 5)
                + l.defaultValue.paddedRight (' ', 13) + l.choices).trimEnd()
            << "\n";
    };

    print ({ "ID", "range", "unit", "default", "choices / notes" });

    for (const auto& row : table::rows)
        print (describe (row));
}
