#include "editor/sections/VeltraneEditorLabels.h"

#include "VeltraneJuceGraphicsCompat.h"
#include "lookandfeel/VeltranePalette.h"

namespace VeltraneEditorLabels
{
juce::Colour colour()
{
    return veltrane::palette::labelWhite;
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
