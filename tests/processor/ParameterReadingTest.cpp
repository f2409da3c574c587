/*
 * Pins the rules that turn raw parameter values into decisions: choice indices, switch states and
 * the shared "off" cut-off. choiceIndex and isOn are checked for rounding, clamping and NaN. The
 * cut-off test then feeds the same positions to VeltraneOffRule, the compressor switches and the
 * threshold readout, so all three must change state at one value.
 */
#include "processor/dsp/dynamics/VeltraneCompressorSwitches.h"
#include "processor/dsp/maths/VeltraneOffRule.h"
#include "processor/dsp/maths/VeltraneParameterReading.h"
#include "processor/parameters/VeltraneValueFormats.h"

#include <gtest/gtest.h>

#include <cmath>

// Halves go to the even neighbour (2.5 to 2, 3.5 to 4, 0.5 to 0), values past either end clamp to
// 0 or numChoices - 1, and NaN reads as 0.
TEST (ParameterReading, ChoiceIndexRoundsHalvesToEvenAndClamps)
{
    struct Case
    {
        float raw;
        int numChoices;
        int expected;
    };

    const Case cases[] = {
        { 2.6f, 4, 3 }, { 2.5f, 4, 2 }, { 3.5f, 6, 4 }, { 0.5f, 6, 0 }, { 1.5f, 6, 2 },
        { 7.0f, 6, 5 }, { -1.0f, 6, 0 }, { -0.4f, 3, 0 }, { 4.49f, 5, 4 }, { 1.0e9f, 5, 4 },
        { std::nanf (""), 5, 0 },
    };

    for (const auto& c : cases)
        EXPECT_EQ (VeltraneParameterReading::choiceIndex (c.raw, c.numChoices), c.expected) << "raw " << c.raw;
}

// The boundary at 0.5 counts as on, and NaN counts as off.
TEST (ParameterReading, SwitchIsOnFromOneHalf)
{
    EXPECT_FALSE (VeltraneParameterReading::isOn (0.0f));
    EXPECT_FALSE (VeltraneParameterReading::isOn (0.4999f));
    EXPECT_TRUE (VeltraneParameterReading::isOn (0.5f));
    EXPECT_TRUE (VeltraneParameterReading::isOn (1.0f));
    EXPECT_FALSE (VeltraneParameterReading::isOn (std::nanf ("")));
}

// One cut-off for "off": the compressor's lamp and the readout's "OFF" change at the same
// position, and so does the mix that stops the chain.
TEST (ParameterReading, OffUpToTheCutOffForTheLampsAndTheReadoutAlike)
{
    // The next float above the cut-off is the smallest position that must read as on, so the
    // boundary is tested on both sides with no gap.
    const float justAbove = std::nextafter (VeltraneOffRule::cutoff, 1.0f);
    struct Case { float position; bool off; };
    const Case cases[] = { { 0.0f, true }, { -1.0f, true }, { VeltraneOffRule::cutoff, true }, { std::nanf (""), true },
                           { justAbove, false }, { 0.001f, false }, { 1.0f, false } };

    for (const auto& c : cases)
    {
        EXPECT_EQ (VeltraneOffRule::isOff (c.position), c.off) << c.position;

        VeltraneCompressorSwitches switches;
        switches.threshold = c.position;
        EXPECT_EQ (switches.lit(), ! c.off) << c.position;
        EXPECT_EQ (VeltraneValueFormats::thresholdText (c.position) == "OFF", c.off) << c.position;

        // With the threshold moved well above the cut-off, the same positions are tried as the mix
        // amount.
        switches.threshold = 1.0f;
        switches.mix = c.position;
        EXPECT_EQ (switches.chainRunning(), ! c.off) << c.position;
    }
}
