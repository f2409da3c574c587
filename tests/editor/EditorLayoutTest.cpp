#include "editor/shell/VeltraneEditorLayout.h"
#include "editor/shell/VeltraneEditorTexts.h"

#include <gtest/gtest.h>

namespace layout = VeltraneEditorLayout;

namespace
{
struct ScaledCase
{
    const char* what;
    layout::DesignRect design;
    float scale;
    juce::Rectangle<int> expected;
};

const layout::Stage inputStage = layout::stage (false);
const layout::Stage outputStage = layout::stage (true);
} // namespace

TEST (EditorLayoutScaling, RoundsEachValueOnItsOwnWithHalvesToEven)
{
    const ScaledCase cases[] = {
        { "power button at 0.5", layout::powerButton, 0.5f, { 40, 39, 41, 39 } },
        { "input fader scale at 0.75", inputStage.faderScale, 0.75f, { 285, 432, 53, 389 } },
        { "output fader scale at 0.75", outputStage.faderScale, 0.75f, { 1299, 432, 54, 389 } },
        { "input fader at 1.0", inputStage.fader, 1.0f, { 322, 529, 82, 613 } },
        { "input high-pass knob at 1.0", inputStage.knobs[0], 1.0f, { 528, 528, 148, 130 } },
        { "drive knob at 1.0", inputStage.knobs[2], 1.0f, { 512, 898, 178, 160 } },
        { "sidechain high-pass at 1.0", layout::sidechainButtons[0], 1.0f, { 676, 500, 30, 30 } },
        { "sidechain low-pass at 1.0", layout::sidechainButtons[1], 1.0f, { 676, 692, 30, 30 } },
        { "auto-makeup A at 1.0", layout::compressor (0).autoMakeupButton, 1.0f, { 1013, 499, 30, 30 } },
        { "auto-makeup B at 1.0", layout::compressor (1).autoMakeupButton, 1.0f, { 1330, 499, 30, 30 } },
    };

    for (const auto& c : cases)
        EXPECT_EQ (layout::scaled (c.design, c.scale), c.expected) << c.what;
}

TEST (EditorLayoutScaling, HostWidthOf1500SetsTheScaleFromTheWidthAlone)
{
    const float s = layout::uiScaleForWidth (1500);
    EXPECT_NEAR (s, 0.7049f, 0.0001f);
    EXPECT_EQ (layout::scaled (layout::bays[1], s), juce::Rectangle<int> (520, 182, 461, 651));
    EXPECT_EQ (layout::scaled (layout::powerButton, s), juce::Rectangle<int> (57, 55, 58, 55));
}

TEST (EditorLayoutUiScale, WindowSizesAndIndexClamping)
{
    struct Case { int index; juce::Point<int> size; };
    const Case cases[] = {
        { -5, { 1064, 624 } }, { 0, { 1064, 624 } }, { 1, { 1596, 935 } },
        { 2, { 2128, 1247 } }, { 3, { 2128, 1247 } }, { 99, { 2128, 1247 } },
    };

    for (const auto& c : cases)
        EXPECT_EQ (layout::windowSizeForUiScaleIndex (c.index), c.size) << "index " << c.index;

    for (int index = 0; index < layout::numUiScales; ++index)
    {
        const auto size = layout::windowSizeForUiScaleIndex (index);
        EXPECT_FLOAT_EQ (layout::uiScaleForWidth (size.x), layout::uiScaleFactors[(size_t) index]);
    }
}

TEST (EditorLayoutStages, MirroredStagesGiveThePlacementTable)
{
    struct Case { const char* what; layout::DesignRect got; juce::Rectangle<float> expected; };
    auto r = [] (float x, float y, float w, float h) { return juce::Rectangle<float> (x, y, w, h); };
    const Case cases[] = {
        { "input VU left", inputStage.vuLeft, r (96, 276, 292, 152) },
        { "input VU right", inputStage.vuRight, r (408, 276, 292, 152) },
        { "output VU left", outputStage.vuLeft, r (1420, 276, 292, 152) },
        { "output VU right", outputStage.vuRight, r (1732, 276, 292, 152) },
        { "output fader", outputStage.fader, r (1675, 529, 82, 613) },
        { "input value label", inputStage.faderValueLabel, r (296, 497, 187, 32) },
        { "output value label", outputStage.faderValueLabel, r (1648, 497, 188, 32) },
        { "output high-pass", outputStage.knobs[0], r (1456.5f, 528, 148, 130) },
        { "output low-pass", outputStage.knobs[1], r (1456.5f, 720, 148, 130) },
        { "mix knob", outputStage.knobs[2], r (1441.5f, 898, 178, 160) },
        { "input low-pass name", inputStage.knobNameLabels[1], r (495, 849, 213, 27) },
        { "drive name", inputStage.knobNameLabels[2], r (495, 1039, 213, 27) },
        { "mix name", outputStage.knobNameLabels[2], r (1424, 1039, 213, 27) },
        { "output digital meter", outputStage.digitalMeter, r (1847, 486, 187, 676) },
    };

    for (const auto& c : cases)
        EXPECT_EQ (juce::Rectangle<float> (c.got.x, c.got.y, c.got.width, c.got.height), c.expected) << c.what;
}

TEST (EditorLayoutCompressors, ControlsOfBLieOneColumnRightOfA)
{
    const auto a = layout::compressor (0);
    const auto b = layout::compressor (1);

    EXPECT_FLOAT_EQ (a.threshold.x, 843.0f);
    EXPECT_NEAR (a.attack.x, 791.08f, 1.0e-4f);
    EXPECT_NEAR (a.release.x, 930.92f, 1.0e-4f);
    EXPECT_NEAR (a.ratio.x, 798.08f, 1.0e-4f);
    EXPECT_NEAR (a.makeup.x, 941.92f, 1.0e-4f);

    const std::pair<layout::DesignRect, layout::DesignRect> pairs[] = {
        { a.threshold, b.threshold }, { a.attack, b.attack }, { a.release, b.release },
        { a.ratio, b.ratio }, { a.makeup, b.makeup }, { a.autoMakeupButton, b.autoMakeupButton },
    };
    for (const auto& [ca, cb] : pairs)
    {
        EXPECT_NEAR (cb.x - ca.x, 317.0f, 1.0e-3f);
        EXPECT_FLOAT_EQ (cb.y, ca.y);
    }

    EXPECT_FLOAT_EQ (b.bypassButton.x - a.bypassButton.x, 315.0f);
}

TEST (EditorLayoutFaderText, SilenceBelowMinus95AndOneDecimalOtherwise)
{
    const std::pair<float, const char*> cases[] = {
        { -96.0f, "-\xe2\x88\x9e dB" }, { -95.0f, "-\xe2\x88\x9e dB" }, { -94.96f, "-95.0 dB" },
        { 0.0f, "0.0 dB" }, { -12.5f, "-12.5 dB" }, { 6.0f, "6.0 dB" }, { 12.0f, "12.0 dB" },
    };

    for (const auto& [db, text] : cases)
        EXPECT_EQ (VeltraneEditorTexts::faderValueText (db), juce::String::fromUTF8 (text)) << db;
}
