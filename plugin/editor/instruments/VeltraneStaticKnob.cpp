#include "editor/instruments/VeltraneStaticKnob.h"

#include "lookandfeel/VeltraneArtwork.h"
#include "lookandfeel/VeltraneKnobDrawing.h"
#include "lookandfeel/VeltranePalette.h"
#include "lookandfeel/VeltraneSeriesFaceplate.h"
#include "lookandfeel/VeltraneShadows.h"
#include "processor/dsp/maths/VeltraneOffRule.h"

#include <cmath>

namespace veltrane
{
namespace
{
constexpr float fullTravel = 4.712389f;   // 270 degrees

void drawDots (juce::Graphics& g, juce::Point<float> centre, float distance, float diameter, int dotCount,
               bool skipFirstDot, juce::Colour colour)
{
    if (dotCount < 2)
        return;   // one dot has no spacing; none at all is the usual case

    g.setColour (colour);
    for (int i = skipFirstDot ? 1 : 0; i < dotCount; ++i)
    {
        const auto angle = (float) i * fullTravel / (float) (dotCount - 1) - 2.3561945f;
        const auto x = centre.x + std::sin (angle) * distance;
        const auto y = centre.y - std::cos (angle) * distance;
        g.fillEllipse (x - 0.5f * diameter, y - 0.5f * diameter, diameter, diameter);
    }
}
} // namespace

float staticKnobAngle (float value) noexcept
{
    return value * fullTravel - 2.3561945f;
}

juce::Colour staticKnobDotColour (juce::Colour knobColour) noexcept
{
    const auto green = knobColour.getGreen();
    const bool light = green >= 201 || (green >= 181 && knobColour.getRed() >= 241);
    return light ? palette::staticKnob::dotOnLightKnob : palette::staticKnob::dotOnDarkKnob;
}

void drawStaticKnob (juce::Graphics& g, juce::Point<float> centre, float diameter, juce::Colour colour,
                     float value, int dotCount, bool lit, bool skipFirstDot, bool glowAtZero,
                     float s, int themeIndex)
{
    const auto r = 0.5f * diameter;

    drawSoftEllipseShadow (g, { centre.x - r, centre.y - r, diameter, diameter }, juce::roundToInt (10.0f * s),
                           { 1, juce::roundToInt (4.0f * s) }, palette::staticKnob::shadow);

    if (lit && (! VeltraneOffRule::isOff (value) || glowAtZero))
    {
        const auto amount = glowAtZero && value < 0.02f ? 0.02f : value;
        drawSettingGlow (g, centre.x, centre.y, r + 5.0f * s, colour, amount, s, false, false, false);
    }

    g.setOpacity (1.0f);
    const auto angle = staticKnobAngle (value);
    const auto& record = seriesFaceplate (themeIndex);
    const bool picture = usesKnobArtwork (themeIndex);

    if (picture)
    {
        drawKnobArtwork (g, knobArtwork (themeIndex), centre.x, centre.y, diameter, angle, themeIndex);
        if (themeIndex == 1)
            drawBlueDoviIndicator (g, centre.x, centre.y, r, angle, s);
    }
    else
    {
        drawRotaryFace (g, centre.x, centre.y, r - s, angle, s, record);
    }

    drawDots (g, centre, r + 14.0f * s, 4.0f * s, dotCount, skipFirstDot, staticKnobDotColour (colour));

    if (! picture)
        drawRotaryMarker (g, centre.x, centre.y, r, angle, s, record);
}
} // namespace veltrane
