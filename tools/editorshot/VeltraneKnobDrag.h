#pragma once

#include "editor/shell/VeltraneFineSlider.h"

// Presses the knob and drags it up by `pixels`, leaving the mouse held so that its value
// readout shows.
inline void holdVeltraneKnobDragged (VeltraneFineSlider& knob, float pixels)
{
    const auto start = knob.getLocalBounds().getCentre().toFloat();
    const auto now = juce::Time::getCurrentTime();
    const auto event = [&] (juce::Point<float> at)
    {
        return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), at,
                                 juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier),
                                 juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                                 juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                                 juce::MouseInputSource::defaultTiltY, &knob, &knob, now, start, now, 1, at != start);
    };
    knob.mouseDown (event (start));
    knob.mouseDrag (event (start.translated (0.0f, -pixels)));
}
