#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Keeps the window on the screen: a chosen or saved size that does not fit the display's
// usable area gives way to the largest size that does.
namespace VeltraneWindowFit
{
// The largest UI scale index up to `requested` (clamped) whose window fits inside
// `usableArea`; the smallest size when none fits, `requested` when the area is unknown (empty).
int fittingUiScaleIndex (int requested, juce::Rectangle<int> usableArea) noexcept;

// The usable area of the display that shows the component, or of the main display while it
// is not on screen yet; empty without a display.
juce::Rectangle<int> usableAreaFor (const juce::Component&);
} // namespace VeltraneWindowFit
