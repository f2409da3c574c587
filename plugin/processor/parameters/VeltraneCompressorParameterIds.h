#pragma once

#include "processor/parameters/VeltraneParameterIds.h"

#include <array>

// The parameter IDs of one compressor, so that code written once serves A and B.
struct VeltraneCompressorParameterIds
{
    const char* bypassed;
    const char* autoMakeup;
    const char* ratio;
    const char* threshold;
    const char* makeup;
    const char* attack;
    const char* release;
};

// Compressor A at index 0, B at index 1.
inline constexpr std::array<VeltraneCompressorParameterIds, 2> veltraneCompressorParameterIds { {
    { VeltraneParameterIds::compressorABypassed, VeltraneParameterIds::compressorAAutoMakeup,
      VeltraneParameterIds::compressorARatio, VeltraneParameterIds::compressorAThreshold,
      VeltraneParameterIds::compressorAMakeup, VeltraneParameterIds::compressorAAttack,
      VeltraneParameterIds::compressorARelease },
    { VeltraneParameterIds::compressorBBypassed, VeltraneParameterIds::compressorBAutoMakeup,
      VeltraneParameterIds::compressorBRatio, VeltraneParameterIds::compressorBThreshold,
      VeltraneParameterIds::compressorBMakeup, VeltraneParameterIds::compressorBAttack,
      VeltraneParameterIds::compressorBRelease },
} };
