#include "processor/parameters/VeltraneParameterTable.h"

#include "processor/dsp/dynamics/VeltraneCompressor.h"

namespace VeltraneParameterTable
{
namespace
{
constexpr bool sameText (const char* a, const char* b)
{
    while (*a != '\0' && *a == *b)
        ++a, ++b;
    return *a == *b;
}

constexpr bool listsTheIdsInOrder()
{
    for (size_t i = 0; i < rows.size(); ++i)
        if (! sameText (rows[i].id, VeltraneParameterIds::all[i]))
            return false;
    return true;
}

static_assert (listsTheIdsInOrder(), "the table lists every parameter ID once, in the hosts' order");
} // namespace

const Row* find (const juce::String& id) noexcept
{
    for (const auto& row : rows)
        if (id == row.id)
            return &row;
    return nullptr;
}

juce::StringArray choices (const Row& row)
{
    juce::StringArray entries;
    for (const auto* entry : row.choices)
        if (entry != nullptr)
            entries.add (entry);
    return entries;
}

juce::NormalisableRange<float> range (const Row& row)
{
    if (row.kind == Kind::fader)
        return { row.start, row.end,
                 [] (float, float, float normalised) { return VeltraneFaderScale::normalisedToDb (normalised); },
                 [] (float, float, float db) { return VeltraneFaderScale::dbToNormalised (db); },
                 [] (float start, float end, float db) { return VeltraneFaderScale::snapDb (start, end, db); } };

    return { row.start, row.end, row.interval, row.skew };
}

juce::String valueText (const Row& row, float value)
{
    if (row.kind == Kind::list)
    {
        const auto entries = choices (row);
        return entries[juce::jlimit (0, juce::jmax (0, entries.size() - 1), juce::roundToInt (value))];
    }

    return row.text (value);
}

double lawValue (KnobLaw law, float position) noexcept
{
    switch (law)
    {
        case KnobLaw::threshold: return VeltraneCompressor::thresholdDb (position);
        case KnobLaw::attack:    return VeltraneCompressor::attackSeconds (position);
        case KnobLaw::release:   return VeltraneCompressor::releaseSeconds (position);
        case KnobLaw::none:      break;
    }
    return 0.0;
}
} // namespace VeltraneParameterTable
