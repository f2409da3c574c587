#pragma once

#include "editor/VeltraneAudioProcessorEditor.h"
#include "editor/VeltraneEditorLayout.h"

// A left click on the input VU meter, delivered to the editor as its window would deliver
// it: the way a user switches the analytics view.
inline void clickOnVeltraneMeter (VeltraneAudioProcessorEditor& editor)
{
    namespace layout = VeltraneEditorLayout;
    const auto where = layout::scaled (layout::stage (false).vuLeft, layout::uiScaleForWidth (editor.getWidth()))
                           .getCentre().toFloat();
    const auto now = juce::Time::getCurrentTime();
    const juce::MouseEvent click (juce::Desktop::getInstance().getMainMouseSource(), where,
                                  juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier),
                                  juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                                  juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                                  juce::MouseInputSource::defaultTiltY, &editor, &editor, now, where, now, 1, false);
    editor.mouseDown (click);
    editor.mouseUp (click);
}
