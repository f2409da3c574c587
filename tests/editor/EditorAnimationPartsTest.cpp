#include "editor/shell/VeltraneEditorTexts.h"
#include "editor/model/VeltraneFaderWatch.h"
#include "editor/model/VeltraneMeasureBlink.h"

#include <gtest/gtest.h>

TEST (EditorAnimationFaderWatch, MovesAbove005dBCountAndSmallStepsAccumulate)
{
    struct Case { const char* what; float step; int ticks; int firstMoveTick; };
    const Case cases[] = {
        { "0.05 dB does not count, but two add up", 0.05f, 2, 2 },
        { "0.06 dB counts at once", 0.06f, 1, 1 },
        { "0.04 dB per tick counts on the second tick", 0.04f, 10, 2 },
    };

    for (const auto& c : cases)
    {
        for (const bool onOutput : { false, true })
        {
            VeltraneFaderWatch watch;
            watch.reset (0.0f, 0.0f);
            int firstMove = -1;
            for (int tick = 1; tick <= c.ticks; ++tick)
            {
                const float moved = c.step * (float) tick;
                const bool seen = onOutput ? watch.moved (0.0f, moved) : watch.moved (moved, 0.0f);
                if (seen && firstMove < 0)
                    firstMove = tick;
            }
            EXPECT_EQ (firstMove, c.firstMoveTick) << c.what << (onOutput ? " (output)" : " (input)");
        }
    }
}

TEST (EditorAnimationMeasureBlink, BlinksEvery420msWhileMeasuringAndStopsOff)
{
    VeltraneMeasureBlink blink;
    const juce::uint32 start = 100000;

    EXPECT_TRUE (blink.update (true, start));
    EXPECT_TRUE (blink.update (true, start + 419));
    EXPECT_FALSE (blink.update (true, start + 420));
    EXPECT_FALSE (blink.update (true, start + 839));
    EXPECT_TRUE (blink.update (true, start + 840));
    EXPECT_FALSE (blink.update (false, start + 841)) << "off the moment measuring stops";
}

TEST (EditorAnimationMeasureBlink, KeepsBlinkingAcrossTheCounterWrap)
{
    VeltraneMeasureBlink blink;
    const juce::uint32 nearWrap = 0xFFFFFF00u;
    const bool first = blink.update (true, nearWrap);
    EXPECT_EQ (blink.update (true, nearWrap + 300u), first) << "only 300 ms later, after the wrap";
    EXPECT_NE (blink.update (true, nearWrap + 420u), first);
}

TEST (EditorAnimationTexts, MeasureLoudnessTargetAndDriveTexts)
{
    EXPECT_EQ (VeltraneEditorTexts::measureText (false, 0.42f), "MEASURE");
    EXPECT_EQ (VeltraneEditorTexts::measureText (true, 0.0f), "MEASURE  0%");
    EXPECT_EQ (VeltraneEditorTexts::measureText (true, 0.424f), "MEASURE  42%");
    EXPECT_EQ (VeltraneEditorTexts::measureText (true, 1.0f), "MEASURE  100%");

    const std::pair<float, const char*> loudness[] = {
        { -70.0f, "--" }, { -69.9f, "--" }, { -69.8f, "-69.8" }, { -14.2f, "-14.2" }, { 0.0f, "0.0" }, { 1.26f, "1.3" },
    };
    for (const auto& [value, text] : loudness)
        EXPECT_EQ (VeltraneEditorTexts::loudnessText (value), text) << value;

    const std::pair<float, const char*> targets[] = {
        { -18.0f, "-18 dBu" }, { -0.1f, "-0.1 dBu" }, { -0.2f, "0 dBu" }, { -6.4f, "-6 dBu" }, { -23.6f, "-24 dBu" },
    };
    for (const auto& [target, text] : targets)
        EXPECT_EQ (VeltraneEditorTexts::autoGainTargetText (target), text) << target;

    EXPECT_EQ (VeltraneEditorTexts::driveCharacterName (-1), "OH YEAH...");
    EXPECT_EQ (VeltraneEditorTexts::driveCharacterName (3), "FRESH BREEZE");
    EXPECT_EQ (VeltraneEditorTexts::driveCharacterName (9), "FRESH BREEZE");
}
