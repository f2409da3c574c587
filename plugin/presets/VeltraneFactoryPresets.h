#pragma once

#include <juce_core/juce_core.h>

#include <array>

// The eleven factory presets: names, list entries, the parameter values they set and the
// conversion of their attack and release times to knob positions.
namespace VeltraneFactoryPresets
{
constexpr int count = 11;
constexpr int numDirectValues = 13;
constexpr int numTimingValues = 4;

// Parameters set straight from a preset's real values, in the preset rows' column order.
extern const std::array<const char*, numDirectValues> directParameterIDs;
// A attack, A release, B attack, B release; set from times in seconds.
extern const std::array<const char*, numTimingValues> timingParameterIDs;

struct Preset
{
    const char* name;
    const char* description;
    // The direct values, then the four times in seconds.
    std::array<float, numDirectValues + numTimingValues> values;
};

// The preset at index, clamped to 0..10.
const Preset& preset (int index) noexcept;

// "Name|Description" for each preset, in order.
juce::StringArray listEntries();

// The text of the preset name label, e.g. "- VOCAL LEAD -"; the index is clamped.
juce::String labelText (int index);

// Knob positions of a time on the logarithmic attack scale (20 µs .. 40 ms) and release
// scale (2 ms .. 5 s); times beyond the top are capped at 0.998.
float attackPosition (float seconds) noexcept;
float releasePosition (float seconds) noexcept;

// The knob position of timing value i (0..3: A attack, A release, B attack, B release).
float timingPosition (int timingIndex, float seconds) noexcept;
} // namespace VeltraneFactoryPresets
