#pragma once

#include <juce_core/juce_core.h>

// Checks made before a render starts, each throwing VeltraneRenderError that names the
// cause: a missing file, a folder where a file belongs, permission denied, too little space.
namespace VeltraneFileChecks
{
void checkInput (const juce::File& input);
void checkOutput (const juce::File& output, const juce::File& input);
void checkSpace (const juce::File& output, juce::int64 bytesNeeded);
bool sameFile (const juce::File& a, const juce::File& b);
} // namespace VeltraneFileChecks
