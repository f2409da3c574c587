#include "VeltraneKnobLaw.h"

#include "processor/dsp/maths/VeltraneOffRule.h"

#include <cmath>

namespace
{
constexpr int steps = 1000;          // the parameters' step is 0.001
constexpr int firstThresholdStep = 1; // position 0 switches the compressor off

float positionOfStep (int i) { return (float) i / (float) steps; }

juce::String trimmedNumber (double v, int decimals)
{
    auto s = juce::String (v, decimals);
    if (s.containsChar ('.'))
        s = s.trimCharactersAtEnd ("0").trimCharactersAtEnd (".");
    return s == "-0" ? juce::String ("0") : s;
}

juce::String milliseconds (double seconds)
{
    if (seconds >= 1.0)
        return trimmedNumber (seconds, 2) + " s";
    return trimmedNumber (seconds * 1000.0, seconds < 0.01 ? 2 : 1) + " ms";
}
} // namespace

std::optional<VeltraneKnobLaw> VeltraneKnobLaw::forParameter (const juce::String& id)
{
    const auto* row = VeltraneParameterTable::find (id);
    if (row == nullptr || row->law == Kind::none)
        return std::nullopt;
    return VeltraneKnobLaw (row->law);
}

double VeltraneKnobLaw::valueAt (float position) const
{
    return VeltraneParameterTable::lawValue (kind, position);
}

double VeltraneKnobLaw::lowest() const
{
    double v = valueAt (positionOfStep (steps));
    for (int i = kind == Kind::threshold ? firstThresholdStep : 0; i <= steps; ++i)
        v = std::min (v, valueAt (positionOfStep (i)));
    return v;
}

double VeltraneKnobLaw::highest() const
{
    double v = valueAt (positionOfStep (steps));
    for (int i = kind == Kind::threshold ? firstThresholdStep : 0; i <= steps; ++i)
        v = std::max (v, valueAt (positionOfStep (i)));
    return v;
}

std::optional<float> VeltraneKnobLaw::positionFor (double value) const
{
    if (! std::isfinite (value))
        return std::nullopt;

    // Thresholds compare in dB, times by ratio; a value a little beyond the ends (half a
    // step of the law's resolution) still takes the end.
    const bool logarithmic = kind != Kind::threshold;
    if (logarithmic && value <= 0.0)
        return std::nullopt;

    const auto distance = [&] (double lawValue)
    {
        return logarithmic ? std::abs (std::log (lawValue / value)) : std::abs (lawValue - value);
    };
    const double slack = logarithmic ? 0.005 : 0.05;

    if (distance (std::clamp (value, lowest(), highest())) > slack)
        return std::nullopt;

    // Ties (e.g. every position below 1/6 is +5 dB) go to the highest position.
    int best = steps;
    double bestDistance = distance (valueAt (positionOfStep (steps)));
    for (int i = steps - 1; i >= (kind == Kind::threshold ? firstThresholdStep : 0); --i)
    {
        const double d = distance (valueAt (positionOfStep (i)));
        if (d < bestDistance)
        {
            best = i;
            bestDistance = d;
        }
    }
    return positionOfStep (best);
}

std::optional<double> VeltraneKnobLaw::parseValue (double number, const juce::String& unitText) const
{
    const auto u = unitText.trim().toLowerCase();

    if (kind == Kind::threshold)
        return u == "db" ? std::optional<double> (number) : std::nullopt;
    if (u == "ms")
        return number / 1000.0;
    if (u == "s")
        return number;
    return std::nullopt;
}

juce::String VeltraneKnobLaw::format (float position) const
{
    if (kind == Kind::threshold)
        return VeltraneOffRule::isOff (position) ? juce::String ("off") : trimmedNumber (valueAt (position), 2) + " dB";
    return milliseconds (valueAt (position));
}

const char* VeltraneKnobLaw::unit() const
{
    return kind == Kind::threshold ? "dB" : "ms";
}

juce::String VeltraneKnobLaw::rangeText() const
{
    if (kind == Kind::threshold)
        return trimmedNumber (lowest(), 1) + " .. +" + trimmedNumber (highest(), 1) + " dB, off";
    return milliseconds (lowest()) + " .. " + milliseconds (highest());
}

juce::String VeltraneKnobLaw::unitsText() const
{
    switch (kind)
    {
        case Kind::threshold:
            return "a threshold from " + trimmedNumber (lowest(), 1) + " to +" + trimmedNumber (highest(), 1)
                 + " dB (e.g. -18dB), off, or a knob position 0..1";
        case Kind::attack:
        case Kind::release:
            return "a time from " + milliseconds (lowest()) + " to " + milliseconds (highest())
                 + " in ms or s (e.g. " + (kind == Kind::attack ? "3ms" : "120ms") + "), or a knob position 0..1";
        case Kind::none:
            break;
    }
    return {};
}
