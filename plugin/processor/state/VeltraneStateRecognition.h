#pragma once

#include <cstddef>

// Whether a blob is a saved state of this plug-in: it passes the saved state's own checks
// and its root is the parameter tree's type (any letter case). Wrappers that can answer a
// host (CLAP) refuse the rest; the processor restores through the same parser.
namespace VeltraneStateRecognition
{
// The root the processor's parameter tree and its saved state carry.
inline constexpr const char* rootType = "VELTRANE";

bool isVeltraneState (const void* data, std::size_t sizeInBytes);
} // namespace VeltraneStateRecognition
