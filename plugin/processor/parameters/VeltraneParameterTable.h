#pragma once

#include "processor/parameters/VeltraneFaderScale.h"
#include "processor/parameters/VeltraneParameterIds.h"
#include "processor/parameters/VeltraneValueFormats.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>

// Every parameter once, in the order hosts list them: ID, names, range, unit, default, knob
// law and value text. The layout, the audio thread's references, the editor's readouts and
// the render tool's listing all read it. IDs, host names, ranges and defaults are what saved
// sessions and automation know: they never change.
namespace VeltraneParameterTable
{
enum class Kind
{
    fader,    // the fader travel law (VeltraneFaderScale) between start and end
    number,   // a linear or skewed range
    toggle,   // a switch
    list      // a choice of entries
};

// How a knob position 0..1 of the compressor reads: in dB, or in seconds.
enum class KnobLaw { none, threshold, attack, release };

inline constexpr int maxChoices = 6;
using Choices = std::array<const char*, maxChoices>;   // a list's entries, then nullptr

struct Row
{
    const char* id;
    const char* name;          // as hosts list it
    const char* controlName;   // as the editor's value readout names it
    Kind kind;
    float start, end, interval, skew;   // lists 0 .. entries - 1, switches 0 .. 1
    const char* unit;                   // the host's label
    float defaultValue;                 // real units; a list's index; a switch's 0 or 1
    Choices choices;
    KnobLaw law;
    juce::String (*text) (float value); // the readout of a real value; null for lists
};

namespace detail
{
namespace ids = VeltraneParameterIds;
namespace text = VeltraneValueFormats;

inline constexpr Choices vuReferences { "0 dB", "-6 dB", "-12 dB", "-18 dB", "-24 dB" };
inline constexpr Choices vuSpeeds { "SLOW", "NORMAL", "FAST" };
inline constexpr Choices oversampling { "OFF", "2x", "4x", "8x" };
inline constexpr Choices characters { "OH YEAH...", "ROUND ME", "MUD SLIDE", "FRESH BREEZE" };
inline constexpr Choices ratios { "1:1", "2:1", "4:1", "8:1", "10:1", "LIMIT" };

constexpr Row fader (const char* id, const char* name, const char* controlName)
{
    return { id, name, controlName, Kind::fader, VeltraneFaderScale::minimumDb, VeltraneFaderScale::maximumDb,
             0.0f, 1.0f, "dB", 0.0f, {}, KnobLaw::none, text::faderText };
}

constexpr Row number (const char* id, const char* name, const char* controlName, float start, float end,
                      float interval, float skew, const char* unit, float defaultValue,
                      juce::String (*valueText) (float))
{
    return { id, name, controlName, Kind::number, start, end, interval, skew, unit, defaultValue, {},
             KnobLaw::none, valueText };
}

constexpr Row frequency (const char* id, const char* name, const char* controlName, float start, float end,
                         float defaultValue, juce::String (*valueText) (float))
{
    return number (id, name, controlName, start, end, 1.0f, 0.35f, "Hz", defaultValue, valueText);
}

// A knob position 0..1 in steps of 0.001, read through one of the compressor's laws; hosts
// list it by its ID.
constexpr Row knob (const char* id, const char* controlName, KnobLaw law, float defaultValue,
                    juce::String (*valueText) (float))
{
    return { id, id, controlName, Kind::number, 0.0f, 1.0f, 0.001f, 1.0f, "", defaultValue, {}, law, valueText };
}

constexpr Row toggle (const char* id, const char* name, const char* controlName, bool defaultValue)
{
    return { id, name, controlName, Kind::toggle, 0.0f, 1.0f, 1.0f, 1.0f, "", defaultValue ? 1.0f : 0.0f, {},
             KnobLaw::none, text::switchText };
}

constexpr int countOf (const Choices& choices)
{
    int n = 0;
    while (n < maxChoices && choices[(size_t) n] != nullptr)
        ++n;
    return n;
}

constexpr Row list (const char* id, const char* name, const char* controlName, const Choices& choices,
                    int defaultIndex)
{
    return { id, name, controlName, Kind::list, 0.0f, (float) (countOf (choices) - 1), 1.0f, 1.0f, "",
             (float) defaultIndex, choices, KnobLaw::none, nullptr };
}
} // namespace detail

inline constexpr std::array<Row, VeltraneParameterIds::all.size()> rows { {
    detail::fader (detail::ids::inputGain, "Input", "INPUT"),
    detail::fader (detail::ids::outputGain, "Output", "OUTPUT"),
    detail::number (detail::ids::inputDrive, "SHAPER", "SHAPER", 0.0f, 100.0f, 0.1f, 1.0f, "%", 0.0f,
                    detail::text::percentText),
    detail::frequency (detail::ids::inputHP, "Input High Pass", "INPUT HIGH PASS", 20.0f, 1000.0f, 20.0f,
                       detail::text::highPassText),
    detail::frequency (detail::ids::inputLP, "Input Low Pass", "INPUT LOW PASS", 1000.0f, 20000.0f, 20000.0f,
                       detail::text::lowPassText),
    detail::toggle (detail::ids::inputHPSidechain, "Input High Pass Sidechain", "HIGH PASS TO DETECTOR", false),
    detail::toggle (detail::ids::inputLPSidechain, "Input Low Pass Sidechain", "LOW PASS TO DETECTOR", false),
    detail::frequency (detail::ids::outputHP, "Output High Pass", "OUTPUT HIGH PASS", 20.0f, 1000.0f, 20.0f,
                       detail::text::highPassText),
    detail::frequency (detail::ids::outputLP, "Output Low Pass", "OUTPUT LOW PASS", 1000.0f, 20000.0f, 20000.0f,
                       detail::text::lowPassText),
    detail::number (detail::ids::mix, "Mix", "MIX", 0.0f, 100.0f, 0.1f, 1.0f, "%", 100.0f, detail::text::percentText),
    detail::list (detail::ids::inputVuReference, "Input VU Reference", "INPUT VU REFERENCE", detail::vuReferences, 3),
    detail::list (detail::ids::outputVuReference, "Output VU Reference", "OUTPUT VU REFERENCE", detail::vuReferences, 3),
    detail::list (detail::ids::vuSpeed, "VU Meter Speed", "VU SPEED", detail::vuSpeeds, 2),
    detail::list (detail::ids::driveOversampling, "Drive Oversampling", "OVERSAMPLING", detail::oversampling, 0),
    detail::list (detail::ids::driveType, "Shape Character", "CHARACTER", detail::characters, 0),
    detail::toggle (detail::ids::compressorABypassed, "Compressor A Bypass", "BYPASS A", false),
    detail::toggle (detail::ids::compressorBBypassed, "Compressor B Bypass", "BYPASS B", false),
    detail::toggle (detail::ids::compressorAAutoMakeup, "Compressor A Auto Makeup", "AUTO MAKE-UP A", false),
    detail::toggle (detail::ids::compressorBAutoMakeup, "Compressor B Auto Makeup", "AUTO MAKE-UP B", false),
    detail::list (detail::ids::compressorARatio, "Compressor A Ratio", "RATIO A", detail::ratios, 1),
    detail::list (detail::ids::compressorBRatio, "Compressor B Ratio", "RATIO B", detail::ratios, 1),
    detail::knob (detail::ids::compressorAThreshold, "THRESHOLD A", KnobLaw::threshold, 0.0f, detail::text::thresholdText),
    detail::knob (detail::ids::compressorBThreshold, "THRESHOLD B", KnobLaw::threshold, 0.0f, detail::text::thresholdText),
    detail::number (detail::ids::compressorAMakeup, "Compressor Makeup Gain", "MAKE-UP A", 0.0f, 12.0f, 0.1f, 1.0f, "dB",
                    0.0f, detail::text::signedDecibelText),
    detail::number (detail::ids::compressorBMakeup, "Compressor Makeup Gain", "MAKE-UP B", 0.0f, 12.0f, 0.1f, 1.0f, "dB",
                    0.0f, detail::text::signedDecibelText),
    detail::knob (detail::ids::compressorAAttack, "ATTACK A", KnobLaw::attack, 0.5f, detail::text::attackText),
    detail::knob (detail::ids::compressorARelease, "RELEASE A", KnobLaw::release, 0.5f, detail::text::releaseText),
    detail::knob (detail::ids::compressorBAttack, "ATTACK B", KnobLaw::attack, 0.5f, detail::text::attackText),
    detail::knob (detail::ids::compressorBRelease, "RELEASE B", KnobLaw::release, 0.5f, detail::text::releaseText),
    detail::toggle (detail::ids::enabled, "Enabled", "POWER", true),
} };

// The row of a parameter ID (exact), or nullptr.
const Row* find (const juce::String& id) noexcept;

// A list's entries.
juce::StringArray choices (const Row&);

// The host's range: the fader law for faders, start, end, interval and skew otherwise.
juce::NormalisableRange<float> range (const Row&);

// What the readout says for a real value: a list's entry (the index rounded and clamped),
// otherwise the row's text.
juce::String valueText (const Row&, float value);

// A knob law's value at a position: dB for thresholds, seconds for attack and release.
double lawValue (KnobLaw, float position) noexcept;
} // namespace VeltraneParameterTable
