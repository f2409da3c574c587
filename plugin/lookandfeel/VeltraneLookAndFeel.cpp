#include "VeltraneLookAndFeel.h"

#include "VeltraneArtwork.h"
#include "VeltraneButtonDrawing.h"
#include "VeltraneFaderDrawing.h"
#include "VeltraneKnobDrawing.h"
#include "VeltraneSeriesFaceplate.h"
#include "VeltraneShadows.h"

namespace
{
bool flag (const juce::Component& c, const juce::Identifier& name)
{
    return (bool) c.getProperties().getWithDefault (name, false);
}
} // namespace

void VeltraneLookAndFeel::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height,
                                            float sliderPosProportional, float rotaryStartAngle,
                                            float rotaryEndAngle, juce::Slider& slider)
{
    const auto& properties = slider.getProperties();
    if (flag (slider, "veltraneHitTargetOnly"))
        return;

    const auto size = (float) juce::jmin (width, height);
    const auto s = size / 120.0f;
    const auto cx = (float) x + 0.5f * (float) width;
    const auto cy = (float) y + 0.46f * (float) height;
    const auto r = (float) (double) properties.getWithDefault ("veltraneRotaryRadiusScale", 0.315) * size;

    veltrane::drawSoftEllipseShadow (g, { cx - r, cy - r, 2.0f * r, 2.0f * r }, juce::roundToInt (10.0f * s),
                                     { 1, juce::roundToInt (4.0f * s) }, juce::Colour (0xDB000000));

    const bool bypassed = flag (slider, "veltraneBypassed");
    const bool suppressGlow = flag (slider, "veltraneSuppressGlow");
    const bool offAtMinimum = flag (slider, "veltraneOffAtMinimum");
    const bool offAtMaximum = flag (slider, "veltraneOffAtMaximum");

    const auto angle = rotaryStartAngle + sliderPosProportional * (rotaryEndAngle - rotaryStartAngle);

    const auto p = sliderPosProportional;
    auto amount = p;
    bool off = false;
    if (offAtMaximum)
    {
        amount = 1.0f - p;
        off = p >= 0.9999f;
    }
    if (offAtMinimum)
    {
        amount = p;
        off = p <= 0.0001f;
    }
    if (properties.contains ("veltraneOffValue"))
        off = std::abs (slider.getValue() - (double) properties["veltraneOffValue"]) < 0.0001;

    const bool driveGlow = flag (slider, "veltraneDriveGlow");
    const bool mud = flag (slider, "veltraneMudGlowActive");
    // The drive style takes its colours from its own ramp; any opaque colour makes it draw.
    const auto glowColour = driveGlow ? juce::Colours::white : slider.findColour (juce::Slider::rotarySliderFillColourId);

    if (! bypassed && ! suppressGlow && ! off)
    {
        const auto gs = (float) (double) properties.getWithDefault ("veltraneGlowScale", (double) s);
        veltrane::drawSettingGlow (g, cx, cy, r + 5.0f * gs, mud ? juce::Colour (0xFFFFD34D) : glowColour, amount, gs,
                                   offAtMaximum, driveGlow && ! mud, mud);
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
    veltrane::drawButtonKind (g, button, seriesThemeIndex, shouldDrawButtonAsHighlighted, shouldDrawButtonAsDown);
}

void VeltraneLookAndFeel::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    g.setFont (veltrane::buttonTextFont (button));
    g.setColour (veltrane::buttonTextColour (button, seriesThemeIndex, juce::Time::getMillisecondCounter()));
    g.drawFittedText (button.getButtonText(),
                      juce::Rectangle<int> (3, 3, juce::jmax (button.getWidth() - 6, 0), juce::jmax (button.getHeight() - 6, 0)),
                      juce::Justification::centred, 1);
}
