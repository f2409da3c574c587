#pragma once

#include "VeltranePresetValues.h"

#include <juce_core/juce_core.h>

// One user preset on disk: XML with a format version, the product version that wrote it,
// its name and the parameter values in the saved state's own form:
//
//   <VeltranePreset formatVersion="1" productVersion="1.0.0" name="Warm Vocal">
//     <VELTRANE>
//       <PARAM id="inputGain" value="0.0"/>
//       ...
//     </VELTRANE>
//   </VeltranePreset>
namespace VeltranePresetFile
{
inline constexpr int formatVersion = 1;
inline constexpr const char* rootTag = "VeltranePreset";
inline constexpr const char* extension = ".veltranepreset";
inline constexpr juce::int64 maximumSize = 256 * 1024;

juce::String productVersion();

struct Contents
{
    juce::String name;              // as written in the file
    juce::String productVersion;    // of the plug-in that wrote it
    VeltranePresetValues::List values;
    juce::String problem;           // why the file cannot be used; empty when it can

    bool isUsable() const noexcept { return problem.isEmpty(); }
};

// The file's text for a preset of this name and these values.
juce::String toText (const juce::String& name, const VeltranePresetValues::List&);

// Reads preset text; a file that is damaged, foreign, from a newer format or holds a
// value that is not a number comes back with a problem and no values.
Contents fromText (const juce::String& text);

// Reads a file (refusing files larger than maximumSize).
Contents read (const juce::File&);

// Writes the text to a temporary file beside the target and moves it into place, so the
// target is either the old file or the whole new one. Returns an error message, or empty.
juce::String write (const juce::File& target, const juce::String& name, const VeltranePresetValues::List&);
} // namespace VeltranePresetFile
