#include "editor/sections/VeltraneEditorLabels.h"

#include "VeltraneJuceGraphicsCompat.h"

namespace VeltraneEditorLabels
{
juce::Colour colour()
{
    return juce::Colour (0xFFF1EEE8);
}

void setUp (juce::Label& label, float fontHeight, juce::Justification justification)
{
    setFontHeight (label, fontHeight);
    label.setColour (juce::Label::textColourId, colour());
    label.setJustificationType (justification);
    label.setInterceptsMouseClicks (false, false);
}

void setFontHeight (juce::Label& label, float height)
{
    label.setFont (juce::FontOptions (height).withStyle ("Bold"));
}
} // namespace VeltraneEditorLabels
