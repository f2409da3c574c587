#pragma once

#include <juce_graphics/juce_graphics.h>

namespace veltrane
{
// Decodes the embedded file with this original file name (exact, case-sensitive match).
// Decodes afresh on every call; a null image when the name is unknown or undecodable.
juce::Image embeddedPng (const juce::String& originalFileName);

// Faceplate picture of a theme (index clamped to 0..5), decoded on first use and kept.
const juce::Image& faceplateArtwork (int themeIndex);

// Knob picture: theme 1 "blue-dovi.png", theme 2 "silver-rubber-ring.png", every other
// index "royal-green-pointer.png"; decoded on first use and kept.
const juce::Image& knobArtwork (int themeIndex);
} // namespace veltrane
