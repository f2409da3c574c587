/*
 * Tests factory presets. Attack and release seconds must map onto logarithmic knob positions.
 * Applying each preset must write its direct values and timing positions, leave levels, switches
 * and settings as they were, and update the label and the header's preset index. Out-of-range
 * indices must be clamped, and a preset must be written as 17 single gestures.
 */
#include "EditorFixture.h"
#include "GestureRecorder.h"

#include "presets/VeltraneFactoryPresets.h"
#include "processor/parameters/VeltraneParameterIds.h"

#include <cmath>

namespace ids = VeltraneParameterIds;
namespace presets = VeltraneFactoryPresets;

namespace
{
using FactoryPresets = EditorFixture;

// Parameters that a preset must never touch, with a value away from each default.
struct Untouched
{
    const char* id;
    float value;
};

// These are set before any preset is applied, so a preset that wrote one of them would show up as
// a changed value.
constexpr Untouched untouchedByPresets[] = {
    { ids::inputGain, -7.5f }, { ids::outputGain, 4.0f }, { ids::inputHPSidechain, 1.0f },
    { ids::inputLPSidechain, 1.0f }, { ids::compressorABypassed, 1.0f }, { ids::compressorBBypassed, 1.0f },
    { ids::compressorAAutoMakeup, 1.0f }, { ids::compressorBAutoMakeup, 1.0f }, { ids::inputVuReference, 1.0f },
    { ids::outputVuReference, 4.0f }, { ids::vuSpeed, 0.0f }, { ids::driveOversampling, 2.0f },
    { ids::enabled, 0.0f },
};
} // namespace

TEST (FactoryPresetTimes, TimesMapLogarithmicallyAndAreCappedAtTheTop)
{
    struct Case
    {
        bool attack;
        float seconds;
        float position;
    };
    // The bottom of each scale is 0, the top 0.998, the geometric middle half of that.
    const Case cases[] = {
        { true, 0.00002f, 0.0f },      { true, 0.04f, 0.998f },        { true, 0.05f, 0.998f },
        { true, 0.0008944272f, 0.499f }, { true, 0.00001f, 0.0f },     { true, 0.0f, 0.0f },
        { false, 0.002f, 0.0f },       { false, 5.0f, 0.998f },        { false, 10.0f, 0.998f },
        { false, 0.1f, 0.499f },       { false, 0.001f, 0.0f },
    };

    for (const auto& c : cases)
    {
        const auto p = c.attack ? presets::attackPosition (c.seconds) : presets::releasePosition (c.seconds);
        EXPECT_NEAR (p, c.position, 2.0e-5f) << (c.attack ? "attack " : "release ") << c.seconds << " s";
    }

    // A tenfold time moves the knob by the same step anywhere on the scale.
    const auto step = presets::attackPosition (0.001f) - presets::attackPosition (0.0001f);
    EXPECT_NEAR (presets::attackPosition (0.01f) - presets::attackPosition (0.001f), step, 1.0e-5f);
    // One decade is log(10) / log(2000) of the scale, times 0.998, which is about 0.302.
    EXPECT_NEAR (step, std::log (10.0f) / std::log (2000.0f) * 0.998f, 1.0e-5f);
}

TEST_F (FactoryPresets, EveryPresetSetsItsValuesAndLeavesLevelsAndSwitchesAlone)
{
    open();
    for (const auto& u : untouchedByPresets)
        set (u.id, u.value);

    for (int index = 0; index < presets::count; ++index)
    {
        const auto& preset = presets::preset (index);
        SCOPED_TRACE (preset.name);
        editor->selectFactoryPreset (index);

        // The direct values come first in preset.values and are compared in the same order as
        // directParameterIDs.
        for (size_t i = 0; i < presets::directParameterIDs.size(); ++i)
            EXPECT_NEAR (processor.parameters.getRawParameterValue (presets::directParameterIDs[i])->load(),
                         preset.values[i], 1.0e-4f) << presets::directParameterIDs[i];

        for (size_t i = 0; i < presets::timingParameterIDs.size(); ++i)
        {
            const auto seconds = preset.values[presets::numDirectValues + i];
            // The timing values follow the direct ones and alternate: even entries are attacks,
            // odd entries are releases.
            const auto expected = i % 2 == 0 ? presets::attackPosition (seconds) : presets::releasePosition (seconds);
            // The parameter keeps positions in steps of 0.001.
            EXPECT_NEAR (processor.parameters.getRawParameterValue (presets::timingParameterIDs[i])->load(),
                         expected, 0.0005f + 1.0e-6f) << presets::timingParameterIDs[i];
        }

        for (const auto& u : untouchedByPresets)
            EXPECT_FLOAT_EQ (processor.parameters.getRawParameterValue (u.id)->load(), u.value) << u.id;

        EXPECT_EQ (presetLabelText(), "- " + juce::String (preset.name).toUpperCase() + " -");
        EXPECT_EQ (editor->headerSection().presets().currentPresetIndex(), index);
    }
}

TEST_F (FactoryPresets, GravitasThenDefaultSetsAndResetsTheDrive)
{
    open();
    editor->selectFactoryPreset (10);
    // Preset 10 sets the drive to 50. Default must reset it to 0 and put both time knobs back at
    // the middle, 0.499.
    EXPECT_FLOAT_EQ (processor.parameters.getRawParameterValue (ids::inputDrive)->load(), 50.0f);
    EXPECT_EQ (presetLabelText(), "- VO DON GRAVITA -");

    editor->selectFactoryPreset (0);
    EXPECT_FLOAT_EQ (processor.parameters.getRawParameterValue (ids::inputDrive)->load(), 0.0f);
    EXPECT_NEAR (processor.parameters.getRawParameterValue (ids::compressorAAttack)->load(), 0.499f, 1.0e-6f);
    EXPECT_NEAR (processor.parameters.getRawParameterValue (ids::compressorBRelease)->load(), 0.499f, 1.0e-6f);
    EXPECT_EQ (presetLabelText(), "- DEFAULT -");
}

TEST_F (FactoryPresets, OutOfRangeIndicesAreClampedToTheTable)
{
    open();
    // 42 clamps to 10, the last preset, and -3 clamps to 0. Both the label and the header's index
    // must follow.
    editor->selectFactoryPreset (42);
    EXPECT_EQ (presetLabelText(), "- VO DON GRAVITA -");
    EXPECT_EQ (editor->headerSection().presets().currentPresetIndex(), 10);

    editor->selectFactoryPreset (-3);
    EXPECT_EQ (presetLabelText(), "- DEFAULT -");
    EXPECT_EQ (editor->headerSection().presets().currentPresetIndex(), 0);
}

TEST_F (FactoryPresets, APresetIsSeventeenSeparateGestures)
{
    open();
    GestureRecorder host (processor);
    editor->selectFactoryPreset (7);

    // One gesture per written parameter, running from inputDrive to compressorBRelease.
    EXPECT_EQ (host.gestureCount(), 17);
    EXPECT_TRUE (host.everyWriteIsOneGesture());
    const auto written = host.gestureParameterIds();
    EXPECT_EQ (written[0], ids::inputDrive);
    EXPECT_EQ (written[16], ids::compressorBRelease);
}
