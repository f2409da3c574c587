#include "processor/dsp/maths/VeltraneParameterReading.h"

#include <gtest/gtest.h>

#include <cmath>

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

TEST (ParameterReading, SwitchIsOnFromOneHalf)
{
    EXPECT_FALSE (VeltraneParameterReading::isOn (0.0f));
    EXPECT_FALSE (VeltraneParameterReading::isOn (0.4999f));
    EXPECT_TRUE (VeltraneParameterReading::isOn (0.5f));
    EXPECT_TRUE (VeltraneParameterReading::isOn (1.0f));
    EXPECT_FALSE (VeltraneParameterReading::isOn (std::nanf ("")));
}
