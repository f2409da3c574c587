#pragma once

#include "VeltraneJuceGraphicsCompat.h"

// The editor's painted lettering.
namespace VeltraneEditorFonts
{
// Bold face of the given height; a negative height counts as none.
inline juce::Font boldFont (float height)
{
    return juce::FontOptions (juce::jmax (0.0f, height)).withStyle ("Bold");
}
} // namespace VeltraneEditorFonts
