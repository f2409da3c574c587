/*
 * Checks the fader's dB law, reached through the processor's fader range, against its marks and
 * worked examples. It tests conversion in both directions, clamping of out-of-range dB and
 * positions, continuity and monotonic travel, snapping to tenths of a dB, and that the input gain
 * parameter reads its value through that same range.
 */
#include "processor/VeltraneAudioProcessor.h"
#include "processor/parameters/VeltraneFaderScale.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// A dB value and its fader position between 0 and 1.
struct FaderPoint
{
    float db;
    float normalised;
};

// The marks of the law and the worked examples between them.
const FaderPoint faderPoints[] = {
    { 12.0f, 1.0f },   { 6.0f, 0.88f },    { 0.0f, 0.745f },   { -5.0f, 0.64f },  { -10.0f, 0.535f },
    { -20.0f, 0.422f }, { -30.0f, 0.305f }, { -40.0f, 0.19f },  { -50.0f, 0.078f }, { -96.0f, 0.0f },
    { -73.0f, 0.039f },
};
} // namespace

TEST (FaderLaw, ConvertsBothWaysAtMarksAndExamples)
{
    const auto range = VeltraneAudioProcessor::makeFaderRange();

    for (const auto& p : faderPoints)
    {
        SCOPED_TRACE (p.db);
        // Within 1e-5 of travel going to a position, and within 1e-3 dB coming back.
        EXPECT_NEAR (range.convertTo0to1 (p.db), p.normalised, 1.0e-5f);
        EXPECT_NEAR (range.convertFrom0to1 (p.normalised), p.db, 1.0e-3f);
    }
}

TEST (FaderLaw, ValuesOutsideTheRangeClampToTheEnds)
{
    const auto range = VeltraneAudioProcessor::makeFaderRange();

    EXPECT_EQ (range.convertTo0to1 (12.5f), 1.0f);
    EXPECT_EQ (range.convertTo0to1 (300.0f), 1.0f);
    EXPECT_EQ (range.convertTo0to1 (-96.5f), 0.0f);
    EXPECT_EQ (range.convertTo0to1 (-1000.0f), 0.0f);
    // JUCE's range clamps (and asserts on) a normalised value outside 0..1 before the law
    // sees it; the law itself clamps such values too.
    EXPECT_EQ (VeltraneFaderScale::normalisedToDb (-0.5f), -96.0f);
    EXPECT_EQ (VeltraneFaderScale::normalisedToDb (1.5f), 12.0f);
    // Below-range positions and NaN both give the bottom mark, -96 dB.
    EXPECT_EQ (VeltraneFaderScale::normalisedToDb (std::nanf ("")), -96.0f);
}

TEST (FaderLaw, IsContinuousAndMonotonicOverTheWholeTravel)
{
    const auto range = VeltraneAudioProcessor::makeFaderRange();
    float previous = range.convertFrom0to1 (0.0f);

    // The steepest segment (-96 .. -50 over 0.078 of travel) moves 590 dB per unit.
    constexpr int steps = 100000;
    for (int i = 1; i <= steps; ++i)
    {
        const float v = (float) i / steps;
        const float db = range.convertFrom0to1 (v);
        ASSERT_GE (db, previous) << "at " << v;
        // The steepest segment is 46 dB over 0.078, about 590 dB per unit. Each step of 1e-5 may
        // therefore move at most about 0.006 dB, plus a small margin, so any jump fails.
        ASSERT_LT (db - previous, 590.0f / steps * 1.01f + 1.0e-4f) << "jump at " << v;
        // The position must survive the round trip through dB within 2e-5.
        ASSERT_NEAR (range.convertTo0to1 (db), v, 2.0e-5f) << "round trip at " << v;
        previous = db;
    }
}

TEST (FaderLaw, MarkTablesDescribeTheTravelFromTopToBottom)
{
    // Ten positions run from 0 to 1, while the dB marks run from 12 down to -96.
    ASSERT_EQ (VeltraneFaderScale::position.size(), 10u);
    EXPECT_EQ (VeltraneFaderScale::position.front(), 0.0f);
    EXPECT_EQ (VeltraneFaderScale::position.back(), 1.0f);
    EXPECT_EQ (VeltraneFaderScale::markDb.front(), 12.0f);
    EXPECT_EQ (VeltraneFaderScale::markDb.back(), -96.0f);
}

TEST (FaderLaw, SnapsToTenthsOfADecibelWithinTheRange)
{
    const auto range = VeltraneAudioProcessor::makeFaderRange();

    // Here the second field holds the expected snapped dB, not a position. Values beyond the ends
    // clamp to 12 or -96.
    const FaderPoint snaps[] = {
        { -12.34f, -12.3f }, { -12.35f, -12.4f }, { 0.04f, 0.0f }, { 0.05f, 0.1f },
        { 11.96f, 12.0f },   { 12.4f, 12.0f },    { -96.04f, -96.0f }, { -200.0f, -96.0f },
    };

    for (const auto& s : snaps)
    {
        SCOPED_TRACE (s.db);
        EXPECT_FLOAT_EQ (range.snapToLegalValue (s.db), s.normalised);
    }
}

TEST (FaderLaw, ParameterReadsTheLawThroughItsRange)
{
    VeltraneAudioProcessor processor;
    auto* input = processor.parameters.getParameter ("inputGain");
    ASSERT_NE (input, nullptr);

    // A position of 0.535 is the -10 dB mark.
    input->setValueNotifyingHost (0.535f);
    EXPECT_NEAR (processor.parameters.getRawParameterValue ("inputGain")->load(), -10.0f, 1.0e-4f);

    // A position taken from -12.34 dB reads back as -12.3 dB, so the parameter snaps through the
    // range.
    input->setValueNotifyingHost (input->convertTo0to1 (-12.34f));
    EXPECT_NEAR (processor.parameters.getRawParameterValue ("inputGain")->load(), -12.3f, 1.0e-4f);
}
