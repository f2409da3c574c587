#include "editor/shell/VeltraneValueText.h"
#include "processor/VeltraneAudioProcessor.h"
#include "processor/parameters/VeltraneParameterIds.h"
#include "processor/parameters/VeltraneValueFormats.h"

#include <gtest/gtest.h>

namespace ids = VeltraneParameterIds;

// What a readout says for each unit, in the units and roundings an engineer expects; the
// knob positions go through the compressor's own laws.
TEST (ValueText, ReadoutTextPerUnit)
{
    VeltraneAudioProcessor processor;

    struct Case { const char* id; float value; const char* text; };
    const Case cases[] = {
        // faders: one decimal, silence at -95 dB and below
        { ids::inputGain, 0.0f, "0.0 dB" }, { ids::outputGain, -18.04f, "-18.0 dB" }, { ids::inputGain, 6.5f, "6.5 dB" },
        { ids::inputGain, -96.0f, "-\xe2\x88\x9e dB" },
        // percentages
        { ids::inputDrive, 45.0f, "45 %" }, { ids::mix, 45.5f, "45.5 %" }, { ids::mix, 100.0f, "100 %" }, { ids::inputDrive, 0.0f, "0 %" },
        // filters, OFF at their open ends
        { ids::inputHP, 80.0f, "80 Hz" }, { ids::inputHP, 20.0f, "OFF" }, { ids::outputLP, 12500.0f, "12.5 kHz" },
        { ids::inputLP, 20000.0f, "OFF" }, { ids::outputHP, 1000.0f, "1.0 kHz" }, { ids::inputLP, 12000.0f, "12 kHz" },
        // threshold positions: OFF at 0, then the compressor's dB law (+5 dB below 1/6, -40 dB at the top)
        { ids::compressorAThreshold, 0.0f, "OFF" }, { ids::compressorBThreshold, 0.1f, "+5.0 dB" },
        { ids::compressorAThreshold, 0.5f, "-5.0 dB" }, { ids::compressorAThreshold, 0.75f, "-15.0 dB" },
        { ids::compressorAThreshold, 1.0f, "-40.0 dB" }, { ids::compressorAThreshold, 2.0f / 6.0f, "0.0 dB" },
        // ratio steps, the last one named
        { ids::compressorARatio, 2.0f, "4:1" }, { ids::compressorBRatio, 5.0f, "LIMIT" }, { ids::compressorARatio, 0.0f, "1:1" },
        // attack and release positions through the time laws
        { ids::compressorAAttack, 0.0f, "0.02 ms" }, { ids::compressorAAttack, 0.5f, "0.90 ms" },
        { ids::compressorBAttack, 0.999f, "8.0 ms" }, { ids::compressorAAttack, 0.998f, "40 ms" },
        { ids::compressorARelease, 0.0f, "2.0 ms" }, { ids::compressorARelease, 0.5f, "100 ms" },
        { ids::compressorBRelease, 0.999f, "160 ms" }, { ids::compressorARelease, 0.998f, "4.96 s" },
        // make-up with its sign
        { ids::compressorAMakeup, 3.5f, "+3.5 dB" }, { ids::compressorBMakeup, 0.0f, "0.0 dB" },
        // lists and switches
        { ids::driveType, 2.0f, "MUD SLIDE" }, { ids::vuSpeed, 0.0f, "SLOW" }, { ids::inputVuReference, 3.0f, "-18 dB" },
        { ids::compressorABypassed, 1.0f, "ON" }, { ids::inputHPSidechain, 0.0f, "OFF" },
    };

    for (const auto& c : cases)
    {
        auto* parameter = processor.parameters.getParameter (c.id);
        ASSERT_NE (parameter, nullptr) << c.id;
        EXPECT_EQ (VeltraneValueText::valueText (*parameter, c.value), juce::String::fromUTF8 (c.text)) << c.id << " at " << c.value;
    }
}

TEST (ValueText, TimeTextChangesUnitWhereTheDigitsRunOut)
{
    struct Case { double seconds; const char* text; };
    const Case cases[] = { { 0.00002, "0.02 ms" }, { 0.000999, "1.0 ms" }, { 0.000994, "0.99 ms" }, { 0.003, "3.0 ms" }, { 0.00996, "10 ms" },
                           { 0.12, "120 ms" }, { 0.9996, "1.00 s" }, { 1.25, "1.25 s" } };
    for (const auto& c : cases)
        EXPECT_EQ (VeltraneValueFormats::timeText (c.seconds), c.text) << c.seconds;
}

TEST (ValueText, EveryParameterHasAName)
{
    for (const auto* id : ids::all)
    {
        const auto name = VeltraneValueText::controlName (id);
        EXPECT_NE (name, juce::String (id)) << id;
        EXPECT_EQ (name, name.toUpperCase()) << id;
    }
    EXPECT_EQ (VeltraneValueText::controlName ("compressorBRelease"), "RELEASE B");
}
