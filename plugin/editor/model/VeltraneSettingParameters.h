#pragma once

#include "processor/parameters/VeltraneCompressorParameterIds.h"
#include "processor/parameters/VeltraneParameterIds.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <vector>

// The sound-shaping parameters that a setting slot or the clipboard holds: never the
// faders, bypass switches, auto-makeup or meter settings.
namespace VeltraneSettingParameters
{
namespace ids = VeltraneParameterIds;
inline constexpr auto& compressorA = veltraneCompressorParameterIds[0];
inline constexpr auto& compressorB = veltraneCompressorParameterIds[1];

inline constexpr std::array<const char*, 19> settingParameterIDs {
    ids::inputDrive, ids::inputHP, ids::inputLP, ids::outputHP, ids::outputLP, ids::mix, ids::driveType,
    compressorA.threshold, compressorB.threshold, compressorA.ratio, compressorB.ratio, compressorA.makeup,
    compressorB.makeup, compressorA.attack, compressorA.release, compressorB.attack, compressorB.release,
    ids::inputHPSidechain, ids::inputLPSidechain
};

// The current real values of the setting parameters, in order; a missing ID adds nothing.
inline void capture (const juce::AudioProcessorValueTreeState& tree, std::vector<float>& out)
{
    out.clear();
    out.reserve (settingParameterIDs.size());

    for (const auto* id : settingParameterIDs)
        if (const auto* value = tree.getRawParameterValue (id))
            out.push_back (value->load());
}
} // namespace VeltraneSettingParameters
