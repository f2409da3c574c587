#pragma once

#include <array>

// The thirty automatable parameter IDs, in the order hosts list them.
namespace VeltraneParameterIds
{
inline constexpr const char* inputGain            = "inputGain";
inline constexpr const char* outputGain           = "outputGain";
inline constexpr const char* inputDrive           = "inputDrive";
inline constexpr const char* inputHP              = "inputHP";
inline constexpr const char* inputLP              = "inputLP";
inline constexpr const char* inputHPSidechain     = "inputHPSidechain";
inline constexpr const char* inputLPSidechain     = "inputLPSidechain";
inline constexpr const char* outputHP             = "outputHP";
inline constexpr const char* outputLP             = "outputLP";
inline constexpr const char* mix                  = "mix";
inline constexpr const char* inputVuReference     = "inputVuReference";
inline constexpr const char* outputVuReference    = "outputVuReference";
inline constexpr const char* vuSpeed              = "vuSpeed";
inline constexpr const char* driveOversampling    = "driveOversampling";
inline constexpr const char* driveType            = "driveType";
inline constexpr const char* compressorABypassed  = "compressorABypassed";
inline constexpr const char* compressorBBypassed  = "compressorBBypassed";
inline constexpr const char* compressorAAutoMakeup = "compressorAAutoMakeup";
inline constexpr const char* compressorBAutoMakeup = "compressorBAutoMakeup";
inline constexpr const char* compressorARatio     = "compressorARatio";
inline constexpr const char* compressorBRatio     = "compressorBRatio";
inline constexpr const char* compressorAThreshold = "compressorAThreshold";
inline constexpr const char* compressorBThreshold = "compressorBThreshold";
inline constexpr const char* compressorAMakeup    = "compressorAMakeup";
inline constexpr const char* compressorBMakeup    = "compressorBMakeup";
inline constexpr const char* compressorAAttack    = "compressorAAttack";
inline constexpr const char* compressorARelease   = "compressorARelease";
inline constexpr const char* compressorBAttack    = "compressorBAttack";
inline constexpr const char* compressorBRelease   = "compressorBRelease";
inline constexpr const char* enabled              = "enabled";

inline constexpr std::array<const char*, 30> all {
    inputGain, outputGain, inputDrive, inputHP, inputLP, inputHPSidechain, inputLPSidechain,
    outputHP, outputLP, mix, inputVuReference, outputVuReference, vuSpeed, driveOversampling,
    driveType, compressorABypassed, compressorBBypassed, compressorAAutoMakeup,
    compressorBAutoMakeup, compressorARatio, compressorBRatio, compressorAThreshold,
    compressorBThreshold, compressorAMakeup, compressorBMakeup, compressorAAttack,
    compressorARelease, compressorBAttack, compressorBRelease, enabled
};
} // namespace VeltraneParameterIds
