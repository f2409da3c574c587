#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Synthetic mouse events and clicks for driving editor components without a window.
namespace EditorMouse
{
// A single-click event at a position in c's coordinates, pressed at downTimeMs.
inline juce::MouseEvent eventAt (juce::Component& c, juce::Point<float> position, juce::int64 downTimeMs = 1000)
{
    const juce::Time time (downTimeMs);
    return { juce::Desktop::getInstance().getMainMouseSource(), position, {},
             juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
             juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
             juce::MouseInputSource::defaultTiltY, &c, &c, time, position, time, 1, false };
}

// Presses c at (x, y) through its own mouseDown.
inline void pressAt (juce::Component& c, float x, float y, juce::int64 downTimeMs = 1000)
{
    c.mouseDown (eventAt (c, { x, y }, downTimeMs));
}

// Clicks a button as the framework does for a real click, optionally with Shift held.
inline void click (juce::Button& button, bool withShift = false)
{
    const auto previous = juce::ModifierKeys::currentModifiers;
    juce::ModifierKeys::currentModifiers = withShift ? juce::ModifierKeys (juce::ModifierKeys::shiftModifier)
                                                     : juce::ModifierKeys();
    button.triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    juce::ModifierKeys::currentModifiers = previous;
}
} // namespace EditorMouse
