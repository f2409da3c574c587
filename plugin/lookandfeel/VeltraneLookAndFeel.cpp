#include "VeltraneLookAndFeel.h"

#include "VeltraneArtwork.h"
#include "VeltraneButtonDrawing.h"
#include "VeltraneFaderDrawing.h"
#include "VeltraneKnob.h"
#include "VeltraneKnobDrawing.h"
#include "VeltranePalette.h"
#include "VeltraneSeriesFaceplate.h"
#include "VeltraneShadows.h"
#include "processor/dsp/maths/VeltraneOffRule.h"

namespace
{
VeltraneKnobLook knobLookOf (const juce::Slider& slider)
{
    if (const auto* knob = dynamic_cast<const VeltraneKnob*> (&slider))
        return knob->look();
    return {};
}
} // namespace

void VeltraneLookAndFeel::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height,
                                            float sliderPosProportional, float rotaryStartAngle,
                                            float rotaryEndAngle, juce::Slider& slider)
{
    using Role = VeltraneKnobRole;
    const auto look = knobLookOf (slider);
    if (look.role == Role::hitTarget)
        return;

    const auto size = (float) juce::jmin (width, height);
    const auto s = size / 120.0f;
    const auto cx = (float) x + 0.5f * (float) width;
    const auto cy = (float) y + 0.46f * (float) height;
    const auto r = look.radiusScale * size;

    veltrane::drawSoftEllipseShadow (g, { cx - r, cy - r, 2.0f * r, 2.0f * r }, juce::roundToInt (10.0f * s),
                                     { 1, juce::roundToInt (4.0f * s) }, veltrane::palette::knob::shadow);

    const bool offAtMaximum = look.role == Role::lowPass;
    const auto angle = rotaryStartAngle + sliderPosProportional * (rotaryEndAngle - rotaryStartAngle);

    const auto p = sliderPosProportional;
    auto amount = p;
    bool off = false;
    switch (look.role)
    {
        case Role::highPass:  off = VeltraneOffRule::isOff (p); break;
        case Role::lowPass:   amount = 1.0f - p; off = p >= 0.9999f; break;
        case Role::drive:
        case Role::mix:       off = std::abs (slider.getValue()) < 0.0001; break;
        case Role::plain:
        case Role::hitTarget: break;
    }

    const bool driveGlow = look.role == Role::drive;
    const bool mud = look.mudGlow;
    // The drive style takes its colours from its own ramp; any opaque colour makes it draw.
    const auto glowColour = driveGlow ? juce::Colours::white : slider.findColour (juce::Slider::rotarySliderFillColourId);

    if (! look.dimmed && look.role != Role::mix && ! off)
    {
        const auto gs = look.glowScale > 0.0f ? look.glowScale : s;
        const auto colour = mud ? juce::Colour (veltrane::palette::knob::mudGlow) : glowColour;
        veltrane::drawSettingGlow (g, cx, cy, r + 5.0f * gs, colour, amount, gs, offAtMaximum, driveGlow && ! mud, mud);
    }

    g.setOpacity (1.0f);

    const auto theme = seriesThemeIndex;
    if (veltrane::usesKnobArtwork (theme))
    {
        veltrane::drawKnobArtwork (g, veltrane::knobArtwork (theme), cx, cy, 2.0f * r, angle, theme);
        if (theme == 1)
            veltrane::drawBlueDoviIndicator (g, cx, cy, r, angle, s);
        return;
    }
    const auto& record = veltrane::seriesFaceplate (theme);
    veltrane::drawRotaryFace (g, cx, cy, r, angle, s, record);
    veltrane::drawRotaryMarker (g, cx, cy, r, angle, s, record);
}

void VeltraneLookAndFeel::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                                            float minSliderPos, float maxSliderPos,
                                            juce::Slider::SliderStyle style, juce::Slider& slider)
{
    if (style != juce::Slider::LinearVertical)
    {
        LookAndFeel_V4::drawLinearSlider (g, x, y, width, height, sliderPos, minSliderPos, maxSliderPos, style, slider);
        return;
    }
    veltrane::drawVerticalFader (g, (float) x, (float) y, (float) width, (float) height,
                                 slider.valueToProportionOfLength (slider.getValue()), seriesThemeIndex);
}

void VeltraneLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                                bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown)
{
    veltrane::drawButtonKind (g, button, veltrane::lookOf (button), seriesThemeIndex, shouldDrawButtonAsHighlighted,
                              shouldDrawButtonAsDown);
}

void VeltraneLookAndFeel::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    const auto look = veltrane::lookOf (button);
    g.setFont (veltrane::buttonTextFont (button, look));
    g.setColour (veltrane::buttonTextColour (button, look, seriesThemeIndex));
    g.drawFittedText (button.getButtonText(),
                      juce::Rectangle<int> (3, 3, juce::jmax (button.getWidth() - 6, 0), juce::jmax (button.getHeight() - 6, 0)),
                      juce::Justification::centred, 1);
}
