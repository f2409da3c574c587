#include "editor/sections/VeltraneSectionLabel.h"

#include "editor/sections/VeltraneEditorLabels.h"
#include "editor/shell/VeltraneEditorLayout.h"

VeltraneSectionLabel::VeltraneSectionLabel (const juce::String& text, size_t layoutIndex) : index (layoutIndex)
{
    setText (text, juce::dontSendNotification);
    VeltraneEditorLabels::setUp (*this, 22.5f, juce::Justification::centred);
}

void VeltraneSectionLabel::layOut (float uiScale)
{
    namespace layout = VeltraneEditorLayout;
    setBounds (layout::scaled (layout::sectionLabels[index], uiScale));
    VeltraneEditorLabels::setFontHeight (*this, layout::sectionLabelFontHeight * uiScale);
}
