#pragma once

#include <juce_events/juce_events.h>
#include <juce_graphics/juce_graphics.h>

#include <array>

namespace veltrane
{
// Decodes the embedded file with this original file name (exact, case-sensitive match).
// Decodes afresh on every call; a null image when the name is unknown or undecodable.
juce::Image embeddedPng (const juce::String& originalFileName);

// The decoded pictures the open editors share: each editor holds ArtworkPictures::Shared,
// so the pictures are decoded once and freed when the last editor closes.
struct ArtworkPictures
{
    using Shared = juce::SharedResourcePointer<ArtworkPictures>;
    std::array<juce::Image, 6> faceplates;
    std::array<juce::Image, 3> knobs;
};

// Faceplate picture of a theme (index clamped to 0..5), decoded on first use and kept
// while ArtworkPictures is held.
juce::Image faceplateArtwork (int themeIndex);

// Knob picture: theme 1 "blue-dovi.png", theme 2 "silver-rubber-ring.png", every other
// index "royal-green-pointer.png"; decoded on first use and kept while ArtworkPictures is held.
juce::Image knobArtwork (int themeIndex);
} // namespace veltrane
