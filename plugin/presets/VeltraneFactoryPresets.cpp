#include "VeltraneFactoryPresets.h"

#include "processor/parameters/VeltraneCompressorParameterIds.h"
#include "processor/parameters/VeltraneParameterIds.h"

#include <cmath>

namespace VeltraneFactoryPresets
{
namespace
{
namespace ids = VeltraneParameterIds;
constexpr auto& compressorA = veltraneCompressorParameterIds[0];
constexpr auto& compressorB = veltraneCompressorParameterIds[1];

constexpr float topPosition = 0.998f;

// Position on a logarithmic scale from lowest (0) to highest (0.998); logRange = ln (highest / lowest).
float logPosition (float seconds, float lowest, float highest, float logRange) noexcept
{
    if (! (seconds > 0.0f))
        return 0.0f;

    const auto p = std::log (std::min (seconds, highest) / lowest) / logRange * topPosition;
    return juce::jlimit (0.0f, topPosition, p);
}

// Columns: inputDrive, inputHP, inputLP, outputHP, outputLP, mix, driveType, threshold A, threshold B,
// ratio A, ratio B, makeup A, makeup B, then A attack, A release, B attack, B release in seconds.
const std::array<Preset, count> presets { {
    { "Default", "Neutral starting point",
      { 0, 20, 20000, 20, 20000, 100, 0, 0.0f, 0.0f, 1, 1, 0, 0, 0.0008944272f, 0.1f, 0.0008944272f, 0.1f } },
    { "Mix Bus", "Gentle glue",
      { 0, 20, 20000, 20, 20000, 100, 0, 0.38f, 0.0f, 2, 0, 0, 0, 0.03f, 0.1f, 0.01f, 0.25f } },
    { "Drum Bus", "Punch and control",
      { 0, 20, 20000, 20, 20000, 100, 2, 0.48f, 0.38f, 3, 1, 0, 0, 0.0003f, 0.1f, 0.008f, 0.3f } },
    { "Bass", "Steady low end",
      { 0, 20, 20000, 20, 20000, 100, 1, 0.42f, 0.0f, 2, 0, 0, 0, 0.001f, 0.18f, 0.01f, 0.3f } },
    { "Acoustic", "Natural strums and picks",
      { 0, 20, 20000, 20, 20000, 100, 0, 0.4f, 0.0f, 1, 0, 0, 0, 0.012f, 0.4f, 0.01f, 0.3f } },
    { "Electric", "Consistent sustain",
      { 0, 20, 20000, 20, 20000, 100, 2, 0.44f, 0.0f, 2, 0, 0, 0, 0.002f, 0.15f, 0.01f, 0.3f } },
    { "Keys", "Smooth dynamics",
      { 0, 20, 20000, 20, 20000, 100, 0, 0.4f, 0.0f, 1, 0, 0, 0, 0.008f, 0.3f, 0.01f, 0.3f } },
    { "Vocal Lead", "Fast catch, smooth finish",
      { 0, 20, 20000, 20, 20000, 100, 0, 0.42f, 0.36f, 2, 1, 0, 0, 0.0002f, 0.08f, 0.01f, 2.0f } },
    { "Vocal Back", "Cohesive backing vocals",
      { 0, 20, 20000, 20, 20000, 100, 0, 0.38f, 0.34f, 2, 1, 0, 0, 0.0005f, 0.15f, 0.012f, 1.5f } },
    { "Spoken Word", "Even, unobtrusive control",
      { 0, 20, 20000, 20, 20000, 100, 0, 0.42f, 0.35f, 2, 1, 0, 0, 0.0002f, 0.1f, 0.01f, 2.0f } },
    { "Vo Don Gravita", "Voiceover with gravitas",
      { 50, 20, 20000, 20, 20000, 100, 0, 0.42f, 0.35f, 2, 1, 0, 0, 0.0002f, 0.1f, 0.01f, 2.0f } },
} };
} // namespace

const std::array<const char*, numDirectValues> directParameterIDs {
    ids::inputDrive, ids::inputHP, ids::inputLP, ids::outputHP, ids::outputLP, ids::mix, ids::driveType,
    compressorA.threshold, compressorB.threshold, compressorA.ratio, compressorB.ratio,
    compressorA.makeup, compressorB.makeup
};

const std::array<const char*, numTimingValues> timingParameterIDs {
    compressorA.attack, compressorA.release, compressorB.attack, compressorB.release
};

const Preset& preset (int index) noexcept
{
    return presets[(size_t) juce::jlimit (0, count - 1, index)];
}

juce::StringArray listEntries()
{
    juce::StringArray entries;
    for (const auto& p : presets)
        entries.add (juce::String (p.name) + "|" + p.description);
    return entries;
}

juce::String labelText (int index)
{
    return "- " + juce::String (preset (index).name).toUpperCase() + " -";
}

float attackPosition (float seconds) noexcept
{
    return logPosition (seconds, 0.00002f, 0.04f, 7.6009026f);
}

float releasePosition (float seconds) noexcept
{
    return logPosition (seconds, 0.002f, 5.0f, 7.824046f);
}

float timingPosition (int timingIndex, float seconds) noexcept
{
    // Attacks are the even entries, releases the odd ones.
    return timingIndex % 2 == 0 ? attackPosition (seconds) : releasePosition (seconds);
}
} // namespace VeltraneFactoryPresets
