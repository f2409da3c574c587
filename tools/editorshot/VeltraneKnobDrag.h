#pragma once

#include "editor/shell/VeltraneFineSlider.h"

// Presses the knob attached to `parameterId` and drags it up by `pixels`, leaving the mouse
// held so that its value readout shows. Returns the knob, or nullptr when there is none.
inline VeltraneFineSlider* holdVeltraneKnobDragged (juce::Component& editor, const juce::String& parameterId, float pixels)
{
    for (auto* child : editor.getChildren())
    {
        auto* knob = dynamic_cast<VeltraneFineSlider*> (child);
        if (knob == nullptr || knob->parameterId != parameterId)
            continue;

        const auto start = knob->getLocalBounds().getCentre().toFloat();
        const auto now = juce::Time::getCurrentTime();
        const auto event = [&] (juce::Point<float> at)
        {
            return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), at,
                                     juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier),
                                     juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                                     juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                                     juce::MouseInputSource::defaultTiltY, knob, knob, now, start, now, 1, at != start);
        };
        knob->mouseDown (event (start));
        knob->mouseDrag (event (start.translated (0.0f, -pixels)));
        return knob;
    }
    return nullptr;
}
