/*
 * Checks the processor's parameter set three ways: against a hand-written list of thirty expected
 * definitions, against the shared table the layout is built from, and through the reference struct
 * that hands the audio code a pointer to each raw value. The hand-written list fixes order, IDs,
 * names, ranges, defaults, units and choice lists, so changing any of them fails here. The table
 * test adds host round trips of the readout text and the fader scale. The refs test checks that
 * each pointer belongs to its own ID, with none missing or shared.
 */
#include "processor/VeltraneAudioProcessor.h"
#include "processor/parameters/VeltraneFaderScale.h"
#include "processor/parameters/VeltraneParameterIds.h"
#include "processor/parameters/VeltraneParameterRefs.h"
#include "processor/parameters/VeltraneParameterTable.h"

#include <set>

#include <gtest/gtest.h>

namespace
{
// Picks the JUCE class and the checks for a row: faders and numbers are float parameters, toggles
// are bool parameters, lists are choice parameters.
enum class Kind { fader, number, toggle, list };

// One row per parameter, in the order the processor registers them; interval and skew are compared
// only for numbers, the label only for faders and numbers, and the choices only for lists.
struct Expected
{
    const char* id;
    const char* name;
    Kind kind;
    // The bounds are checked for every kind; faders ignore these interval and skew fields, because
    // their branch checks for an unquantised range with skew 1 directly.
    float min, max, interval, skew;
    float defaultValue; // real units; for lists the index, for switches 0/1
    const char* label;
    juce::StringArray choices;
};

// Shared by both VU reference parameters; the default index 3 picks "-18 dB".
const juce::StringArray vuRefs { "0 dB", "-6 dB", "-12 dB", "-18 dB", "-24 dB" };
// Shared by both compressors' ratio lists; the default index 1 is "2:1", as the host text test
// expects.
const juce::StringArray ratios { "1:1", "2:1", "4:1", "8:1", "10:1", "LIMIT" };

// Built on the first call as a function-local static, so every test reads the same copy.
const std::vector<Expected>& expectedParameters()
{
    static const std::vector<Expected> table {
        { "inputGain", "Input", Kind::fader, -96, 12, 0, 1, 0, "dB", {} },
        { "outputGain", "Output", Kind::fader, -96, 12, 0, 1, 0, "dB", {} },
        { "inputDrive", "SHAPER", Kind::number, 0, 100, 0.1f, 1, 0, "%", {} },
        { "inputHP", "Input High Pass", Kind::number, 20, 1000, 1, 0.35f, 20, "Hz", {} },
        { "inputLP", "Input Low Pass", Kind::number, 1000, 20000, 1, 0.35f, 20000, "Hz", {} },
        { "inputHPSidechain", "Input High Pass Sidechain", Kind::toggle, 0, 1, 1, 1, 0, "", {} },
        { "inputLPSidechain", "Input Low Pass Sidechain", Kind::toggle, 0, 1, 1, 1, 0, "", {} },
        { "outputHP", "Output High Pass", Kind::number, 20, 1000, 1, 0.35f, 20, "Hz", {} },
        { "outputLP", "Output Low Pass", Kind::number, 1000, 20000, 1, 0.35f, 20000, "Hz", {} },
        { "mix", "Mix", Kind::number, 0, 100, 0.1f, 1, 100, "%", {} },
        { "inputVuReference", "Input VU Reference", Kind::list, 0, 4, 1, 1, 3, "", vuRefs },
        { "outputVuReference", "Output VU Reference", Kind::list, 0, 4, 1, 1, 3, "", vuRefs },
        { "vuSpeed", "VU Meter Speed", Kind::list, 0, 2, 1, 1, 2, "", { "SLOW", "NORMAL", "FAST" } },
        { "driveOversampling", "Drive Oversampling", Kind::list, 0, 3, 1, 1, 0, "", { "OFF", "2x", "4x", "8x" } },
        { "driveType", "Shape Character", Kind::list, 0, 3, 1, 1, 0, "",
          { "OH YEAH...", "ROUND ME", "MUD SLIDE", "FRESH BREEZE" } },
        { "compressorABypassed", "Compressor A Bypass", Kind::toggle, 0, 1, 1, 1, 0, "", {} },
        { "compressorBBypassed", "Compressor B Bypass", Kind::toggle, 0, 1, 1, 1, 0, "", {} },
        { "compressorAAutoMakeup", "Compressor A Auto Makeup", Kind::toggle, 0, 1, 1, 1, 0, "", {} },
        { "compressorBAutoMakeup", "Compressor B Auto Makeup", Kind::toggle, 0, 1, 1, 1, 0, "", {} },
        { "compressorARatio", "Compressor A Ratio", Kind::list, 0, 5, 1, 1, 1, "", ratios },
        { "compressorBRatio", "Compressor B Ratio", Kind::list, 0, 5, 1, 1, 1, "", ratios },
        { "compressorAThreshold", "compressorAThreshold", Kind::number, 0, 1, 0.001f, 1, 0, "", {} },
        { "compressorBThreshold", "compressorBThreshold", Kind::number, 0, 1, 0.001f, 1, 0, "", {} },
        { "compressorAMakeup", "Compressor Makeup Gain", Kind::number, 0, 12, 0.1f, 1, 0, "dB", {} },
        { "compressorBMakeup", "Compressor Makeup Gain", Kind::number, 0, 12, 0.1f, 1, 0, "dB", {} },
        { "compressorAAttack", "compressorAAttack", Kind::number, 0, 1, 0.001f, 1, 0.5f, "", {} },
        { "compressorARelease", "compressorARelease", Kind::number, 0, 1, 0.001f, 1, 0.5f, "", {} },
        { "compressorBAttack", "compressorBAttack", Kind::number, 0, 1, 0.001f, 1, 0.5f, "", {} },
        { "compressorBRelease", "compressorBRelease", Kind::number, 0, 1, 0.001f, 1, 0.5f, "", {} },
        { "enabled", "Enabled", Kind::toggle, 0, 1, 1, 1, 1, "", {} },
    };
    return table;
}
} // namespace

// Walks the expected list in step with getParameters(), so registration order must match the list
// row by row; VeltraneParameterIds::all is held to the same order.
TEST (ParameterLayout, FreshProcessorListsThirtyParametersInOrderWithTheirDefinitions)
{
    VeltraneAudioProcessor processor;
    const auto& params = processor.getParameters();
    const auto& expected = expectedParameters();

    // Both sizes are asserted before the loop, so the indexed reads cannot run past either list.
    ASSERT_EQ (params.size(), 30);
    ASSERT_EQ (expected.size(), 30u);

    for (size_t i = 0; i < expected.size(); ++i)
    {
        const auto& e = expected[i];
        // Tags every failure inside the loop with the parameter ID.
        SCOPED_TRACE (e.id);

        // Any parameter that is not a RangedAudioParameter casts to nullptr and stops this row.
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (params[(int) i]);
        ASSERT_NE (ranged, nullptr);
        EXPECT_EQ (ranged->getParameterID(), juce::String (e.id));
        EXPECT_EQ (juce::String (VeltraneParameterIds::all[i]), juce::String (e.id));
        // A limit of 100 characters is long enough that none of these names is shortened.
        EXPECT_EQ (ranged->getName (100), juce::String (e.name));
        EXPECT_EQ (ranged->getVersionHint(), 0);
        EXPECT_EQ (ranged->getCategory(), juce::AudioProcessorParameter::genericParameter);

        const auto& range = ranged->getNormalisableRange();
        EXPECT_FLOAT_EQ (range.start, e.min);
        EXPECT_FLOAT_EQ (range.end, e.max);

        // The raw atomic holds real units while getDefaultValue() is normalised, so the default is
        // checked both ways, the second after convertFrom0to1.
        const float raw = processor.parameters.getRawParameterValue (e.id)->load();
        EXPECT_FLOAT_EQ (raw, e.defaultValue);
        EXPECT_FLOAT_EQ (ranged->convertFrom0to1 (ranged->getDefaultValue()), e.defaultValue);

        switch (e.kind)
        {
            case Kind::fader:
                ASSERT_NE (dynamic_cast<juce::AudioParameterFloat*> (ranged), nullptr);
                EXPECT_EQ (range.interval, 0.0f);
                EXPECT_EQ (range.skew, 1.0f);
                // A plain linear map of -96..12 dB would put the 0 dB default at about 0.889, so
                // this value pins the fader's own mapping.
                EXPECT_NEAR (ranged->getDefaultValue(), 0.745f, 1.0e-5f);
                EXPECT_EQ (ranged->getLabel(), juce::String (e.label));
                break;
            case Kind::number:
                ASSERT_NE (dynamic_cast<juce::AudioParameterFloat*> (ranged), nullptr);
                EXPECT_FLOAT_EQ (range.interval, e.interval);
                EXPECT_FLOAT_EQ (range.skew, e.skew);
                EXPECT_EQ (ranged->getLabel(), juce::String (e.label));
                break;
            case Kind::toggle:
                EXPECT_NE (dynamic_cast<juce::AudioParameterBool*> (ranged), nullptr);
                break;
            case Kind::list:
            {
                auto* choice = dynamic_cast<juce::AudioParameterChoice*> (ranged);
                ASSERT_NE (choice, nullptr);
                // Choice lists compare as whole StringArrays, so the order and spelling of every
                // entry count.
                EXPECT_EQ (choice->choices, e.choices);
                // For lists defaultValue holds the index, and the cast to int recovers it.
                EXPECT_EQ (choice->getIndex(), (int) e.defaultValue);
                break;
            }
        }
    }
}

// getText formats the current normalised value, and on a fresh processor that is the default, so
// these are the readouts a host shows before anything is moved.
TEST (ParameterLayout, HostTextShowsTheDefaultSettings)
{
    VeltraneAudioProcessor processor;
    const auto text = [&] (const char* id)
    {
        auto* p = processor.parameters.getParameter (id);
        return p->getText (p->getValue(), 100);
    };

    EXPECT_EQ (text ("driveType"), "OH YEAH...");
    EXPECT_EQ (text ("compressorARatio"), "2:1");
    EXPECT_EQ (text ("inputVuReference"), "-18 dB");
    EXPECT_EQ (text ("vuSpeed"), "FAST");
    // Toggle text is compared in lower case, so the check holds whichever capitalisation the bool
    // parameter uses.
    EXPECT_EQ (text ("enabled").toLowerCase(), "on");
    EXPECT_EQ (text ("inputHPSidechain").toLowerCase(), "off");
    // Number readouts are parsed back to floats, so a unit suffix or decimal formatting does not
    // affect the check.
    EXPECT_EQ (text ("inputHP").getFloatValue(), 20.0f);
    EXPECT_EQ (text ("inputLP").getFloatValue(), 20000.0f);
    EXPECT_EQ (text ("mix").getFloatValue(), 100.0f);
}

// The layout is built from the table: each parameter is its row, and a value taken through
// the host's normalised scale and back reads as the same text in the editor's readout.
TEST (ParameterLayout, EveryParameterIsItsTableRow)
{
    namespace table = VeltraneParameterTable;
    VeltraneAudioProcessor processor;
    const auto& params = processor.getParameters();
    // The table must have exactly one row per processor parameter, in the same order.
    ASSERT_EQ (params.size(), (int) table::rows.size());

    for (size_t i = 0; i < table::rows.size(); ++i)
    {
        const auto& row = table::rows[i];
        SCOPED_TRACE (row.id);
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (params[(int) i]);
        ASSERT_NE (ranged, nullptr);

        EXPECT_EQ (ranged->getParameterID(), juce::String (row.id));
        EXPECT_EQ (ranged->getName (100), juce::String (row.name));
        // find must return the row itself, so lookup by ID and lookup by position reach the same
        // entry.
        EXPECT_EQ (table::find (row.id), &row);
        EXPECT_NE (juce::String (row.controlName), juce::String (row.id));

        const auto& range = ranged->getNormalisableRange();
        // Exact equality, since the range is built from these same row values.
        EXPECT_EQ (range.start, row.start);
        EXPECT_EQ (range.end, row.end);
        EXPECT_FLOAT_EQ (ranged->convertFrom0to1 (ranged->getDefaultValue()), row.defaultValue);

        if (row.kind == table::Kind::list)
            EXPECT_EQ (dynamic_cast<juce::AudioParameterChoice&> (*ranged).choices, table::choices (row));
        else if (row.kind == table::Kind::toggle)
            EXPECT_NE (dynamic_cast<juce::AudioParameterBool*> (ranged), nullptr);
        else
            EXPECT_EQ (ranged->getLabel(), juce::String (row.unit));

        if (row.kind == table::Kind::fader)
        {
            // Steps through the 17 positions 0, 1/16, ..., 1; 0.0625 is exact in binary, so n
            // reaches 1.0 exactly and the top is included, and each position must give the fader
            // scale's dB snapped into the row's range.
            for (float n = 0.0f; n <= 1.0f; n += 0.0625f)
                EXPECT_EQ (ranged->convertFrom0to1 (n),
                           VeltraneFaderScale::snapDb (row.start, row.end, VeltraneFaderScale::normalisedToDb (n)))
                    << n;
        }

        // A knob law belongs to knob positions only, and every row but a list has a text.
        EXPECT_EQ (row.law != table::KnobLaw::none, row.start == 0.0f && row.end == 1.0f && row.interval == 0.001f);
        // Lists show their choice names, so only list rows have no text function.
        EXPECT_EQ (row.text == nullptr, row.kind == table::Kind::list);

        // A round trip through the host's 0..1 scale can shift a value slightly, but the readout
        // text at the bottom, default and top must stay the same.
        for (const float value : { row.start, row.defaultValue, row.end })
        {
            const auto host = ranged->convertFrom0to1 (ranged->convertTo0to1 (value));
            EXPECT_EQ (table::valueText (row, host), table::valueText (row, value)) << value;
        }
        // The two ends of the range must read differently, so a text function that ignores its
        // value fails.
        EXPECT_NE (table::valueText (row, row.start), table::valueText (row, row.end));
    }
}

// Each reference is the value of its own parameter: named by the literal IDs, so that a
// swapped entry in the A/B ID table fails here.
TEST (ParameterRefs, EachReferenceIsItsParametersValueCompressorAFirst)
{
    // Each pointer in the refs struct must equal the pointer the state tree returns for the
    // literal ID.
    VeltraneAudioProcessor processor;
    VeltraneParameterRefs refs (processor.parameters);
    const auto raw = [&] (const char* id) { return processor.parameters.getRawParameterValue (id); };
    std::set<const std::atomic<float>*> seen;

    using Refs = VeltraneParameterRefs;
    // Pointers to data members let one loop check every plain field against its ID.
    const std::pair<std::atomic<float>* Refs::*, const char*> plain[] = {
        { &Refs::inputGain, "inputGain" }, { &Refs::outputGain, "outputGain" }, { &Refs::inputDrive, "inputDrive" },
        { &Refs::inputHP, "inputHP" }, { &Refs::inputLP, "inputLP" }, { &Refs::inputHPSidechain, "inputHPSidechain" },
        { &Refs::inputLPSidechain, "inputLPSidechain" }, { &Refs::outputHP, "outputHP" }, { &Refs::outputLP, "outputLP" },
        { &Refs::mix, "mix" }, { &Refs::inputVuReference, "inputVuReference" },
        { &Refs::outputVuReference, "outputVuReference" }, { &Refs::vuSpeed, "vuSpeed" },
        { &Refs::driveOversampling, "driveOversampling" }, { &Refs::driveType, "driveType" }, { &Refs::enabled, "enabled" },
    };
    for (const auto& [member, id] : plain)
    {
        EXPECT_EQ (refs.*member, raw (id)) << id;
        seen.insert (refs.*member);
    }

    using Compressor = Refs::Compressor;
    // Compressor members are paired with ID suffixes; the loop builds the compressorA and
    // compressorB IDs from them, with index 0 as A.
    const std::pair<std::atomic<float>* Compressor::*, const char*> controls[] = {
        { &Compressor::bypassed, "Bypassed" }, { &Compressor::autoMakeup, "AutoMakeup" }, { &Compressor::ratio, "Ratio" },
        { &Compressor::threshold, "Threshold" }, { &Compressor::makeup, "Makeup" }, { &Compressor::attack, "Attack" },
        { &Compressor::release, "Release" },
    };
    for (size_t c = 0; c < 2; ++c)
        for (const auto& [member, name] : controls)
        {
            const auto id = juce::String ("compressor") + (c == 0 ? "A" : "B") + name;
            EXPECT_EQ (refs.compressors[c].*member, raw (id.toRawUTF8())) << id;
            seen.insert (refs.compressors[c].*member);
        }

    // Sixteen plain and 2 × 7 compressor pointers go into the set, and its size equals the ID
    // count only if no two refs share a value and none is missing.
    EXPECT_EQ (seen.size(), VeltraneParameterIds::all.size()) << "every parameter once";
    // A null pointer would count as one distinct entry, so it is ruled out separately.
    EXPECT_EQ (seen.count (nullptr), 0u);
}
