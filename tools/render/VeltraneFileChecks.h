#pragma once

#include <juce_core/juce_core.h>

#include <vector>

// Checks made before a render starts, each throwing VeltraneRenderError that names the
// cause: a missing file, a folder where a file belongs, permission denied, an output that
// is one of the inputs, too little space.
namespace VeltraneFileChecks
{
void checkInput (const juce::File& input);

// inputs: every file the run reads (audio inputs, a state file); the output may be none
// of them under any path.
void checkOutput (const juce::File& output, const std::vector<juce::File>& inputs);

// bytesNeeded: empty when the size is beyond counting, which no volume has room for.
void checkSpace (const juce::File& output, std::optional<juce::int64> bytesNeeded);

// Whether two paths name one file: for existing files the same device and inode after
// every link is resolved (a linked folder, "..", a hard link); for paths that do not exist
// yet the same name in the same folder.
bool sameFile (const juce::File& a, const juce::File& b);

// The input among these that the file would overwrite, or an empty File.
juce::File overwrittenInput (const juce::File& file, const std::vector<juce::File>& inputs);

// a * b + c without overflow; empty when the result does not fit.
std::optional<juce::int64> checkedMultiplyAdd (juce::int64 a, juce::int64 b, juce::int64 c);
} // namespace VeltraneFileChecks
