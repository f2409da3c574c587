#pragma once

#include "editor/shell/VeltraneAudioProcessorEditor.h"
#include "editor/shell/VeltraneEditorLayout.h"

// A left click at a point of the editor's own surface, delivered as its window would deliver it.
inline void clickOnVeltraneEditor (VeltraneAudioProcessorEditor& editor, juce::Point<float> where)
{
    const auto now = juce::Time::getCurrentTime();
    const juce::MouseEvent click (juce::Desktop::getInstance().getMainMouseSource(), where,
                                  juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier),
                                  juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                                  juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                                  juce::MouseInputSource::defaultTiltY, &editor, &editor, now, where, now, 1, false);
    editor.mouseDown (click);
    editor.mouseUp (click);
}

// A click on the input VU meter: the way a user switches the analytics view.
inline void clickOnVeltraneMeter (VeltraneAudioProcessorEditor& editor)
{
    namespace layout = VeltraneEditorLayout;
    clickOnVeltraneEditor (editor, layout::scaled (layout::stage (false).vuLeft, layout::uiScaleForWidth (editor.getWidth()))
                                       .getCentre().toFloat());
}
