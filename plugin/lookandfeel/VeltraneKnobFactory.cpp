#include "lookandfeel/VeltraneKnobFactory.h"

#include "lookandfeel/VeltraneKnob.h"
#include "lookandfeel/VeltranePalette.h"

namespace VeltraneKnobFactory
{
namespace
{
namespace palette = veltrane::palette;

void setUpDrag (juce::Slider& slider, juce::Slider::SliderStyle style, int dragSensitivity)
{
    slider.setSliderStyle (style);
    slider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    slider.setMouseDragSensitivity (dragSensitivity);
    slider.setVelocityBasedMode (false);
}
} // namespace

juce::Colour glowColour (VeltraneKnobRole role)
{
    switch (role)
    {
        case VeltraneKnobRole::drive: return palette::knob::driveFill;
        case VeltraneKnobRole::mix:   return palette::knob::mixFill;
        case VeltraneKnobRole::plain:
        case VeltraneKnobRole::highPass:
        case VeltraneKnobRole::lowPass:
        case VeltraneKnobRole::hitTarget: break;
    }
    return palette::knob::filterFill;
}

void setUpKnob (VeltraneKnob& knob, VeltraneKnobRole role, float glowScale)
{
    setUpDrag (knob, juce::Slider::RotaryHorizontalVerticalDrag, knobDragSensitivity);
    knob.setRotaryParameters (arcStart, arcEnd, true);
    knob.setColour (juce::Slider::rotarySliderFillColourId, glowColour (role));

    auto look = knob.look();
    look.role = role;
    look.glowScale = glowScale;
    knob.setLook (look);
}

void setUpFader (juce::Slider& fader)
{
    setUpDrag (fader, juce::Slider::LinearVertical, faderDragSensitivity);
    fader.setColour (juce::Slider::thumbColourId, palette::labelWhite);
}

void setUpHitTarget (VeltraneKnob& knob, double maximum, double interval)
{
    knob.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    knob.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    knob.setRange (0.0, maximum, interval);
    knob.setRotaryParameters (hitTargetArcStart, hitTargetArcEnd, true);
}
} // namespace VeltraneKnobFactory
