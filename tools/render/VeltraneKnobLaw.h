#pragma once

#include "processor/parameters/VeltraneParameterTable.h"

#include <juce_core/juce_core.h>

#include <optional>

// The compressor controls that hold a knob position 0..1 (threshold, attack, release),
// seen through the laws the parameter table names, so they can be set in dB or in time. Positions
// move in steps of 0.001; a value in real units goes to the step whose law value is nearest.
class VeltraneKnobLaw
{
public:
    using Kind = VeltraneParameterTable::KnobLaw;

    // The law of a parameter ID (exact ID) in the parameter table, or none for ordinary parameters.
    static std::optional<VeltraneKnobLaw> forParameter (const juce::String& id);

    // The position for a value in the law's units (dB, or seconds); empty when outside the law.
    std::optional<float> positionFor (double value) const;

    // The law's value at a position (dB, or seconds); thresholds at position 0 are "off".
    double valueAt (float position) const;

    // Parses "<number><unit>" with the units this law takes: dB for thresholds, ms or s for
    // times. Empty when the unit does not belong to this law.
    std::optional<double> parseValue (double number, const juce::String& unit) const;

    // e.g. "-18.0 dB", "0.90 ms", "off"
    juce::String format (float position) const;

    // Words for errors and listings, e.g. "a threshold from -40 to +5 dB (e.g. -18dB), off".
    juce::String unitsText() const;
    juce::String rangeText() const;
    const char* unit() const;

    Kind kind;

private:
    explicit VeltraneKnobLaw (Kind k) : kind (k) {}
    double lowest() const;
    double highest() const;
};
