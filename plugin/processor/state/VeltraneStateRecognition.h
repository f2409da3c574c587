#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <memory>

// Whether a blob is a saved state of this plug-in: its text is safe to parse, its root is
// the parameter tree's type (any letter case) and every number in it is finite. The
// processor restores only such a state; wrappers that can answer a host (CLAP) refuse the rest.
namespace VeltraneStateRecognition
{
// The root the processor's parameter tree and its saved state carry.
inline constexpr const char* rootType = "VELTRANE";

// The state's XML, or null when the blob is not a state this plug-in restores.
std::unique_ptr<juce::XmlElement> read (const void* data, int sizeInBytes, const juce::Identifier& stateType);

bool isVeltraneState (const void* data, std::size_t sizeInBytes);
} // namespace VeltraneStateRecognition
