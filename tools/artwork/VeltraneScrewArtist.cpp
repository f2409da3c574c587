/*
 * Paints a screw head as a stack of JUCE fills. The order is a countersink recess, the head's
 * offset shadow, a domed radial gradient with rim lines, one or two drive slots, then a glint.
 * Each later layer covers the earlier ones, so the order sets what stays visible. Every size
 * scales with radius.
 */
#include "VeltraneScrewArtist.h"

namespace
{
juce::Path slotPath (juce::Point<float> centre, float radius, float rotation, float widthFactor)
{
    juce::Path p;
    const auto length = radius * 1.52f, width = radius * widthFactor;
    p.addRoundedRectangle (-length * 0.5f, -width * 0.5f, length, width, width * 0.35f);
    // The slot is built around the origin, rotated there and only then moved to the centre, so it
    // spins about the screw's own centre.
    p.applyTransform (juce::AffineTransform::rotation (rotation).translated (centre));
    return p;
}
} // namespace

void VeltraneScrewArtist::paint (juce::Graphics& g, juce::Point<float> centre, float radius, float rotation,
                                 VeltraneRgb metal, Drive drive)
{
    const auto c = centre;
    const auto circle = [c] (float r) { return juce::Rectangle<float> (c.x - r, c.y - r, 2.0f * r, 2.0f * r); };

    // Countersink: a dark recess, deeper towards the upper left where the head hides the light.
    {
        // The radial gradient starts just up-left of the centre and reaches transparent about 1.71
        // radius away, beyond the 1.42-radius fill. The edge therefore stays partly dark.
        juce::ColourGradient hole (juce::Colour (0xd0000000), c.x - 0.2f * radius, c.y - 0.25f * radius,
                                   juce::Colour (0x00000000), c.x, c.y + 1.45f * radius, true);
        hole.addColour (0.62, juce::Colour (0x90000000));
        g.setGradientFill (hole);
        g.fillEllipse (circle (1.42f * radius));
        g.setColour (juce::Colours::white.withAlpha (0.16f));
        g.drawEllipse (circle (1.30f * radius).translated (0.5f, 0.9f), 0.9f);
    }

    // Cast shadow of the head towards the lower right.
    g.setColour (juce::Colour (0x70000000));
    g.fillEllipse (circle (1.02f * radius).translated (0.14f * radius, 0.2f * radius));

    // Domed head.
    {
        const auto light = metal.mixedWith ({ 1.0f, 1.0f, 1.0f }, 0.55f);
        const auto dark = metal * 0.28f;
        juce::ColourGradient dome (light.toColour(), c.x - 0.42f * radius, c.y - 0.48f * radius,
                                   dark.toColour(), c.x + 0.75f * radius, c.y + 0.85f * radius, true);
        dome.addColour (0.35, metal.toColour());
        dome.addColour (0.75, (metal * 0.55f).toColour());
        g.setGradientFill (dome);
        g.fillEllipse (circle (radius));
        g.setColour (juce::Colour (0xb0000000));
        g.drawEllipse (circle (radius - 0.4f), 1.0f);
        g.setColour (juce::Colours::white.withAlpha (0.22f));
        g.drawEllipse (circle (radius - 1.6f).translated (-0.3f, -0.4f), 0.8f);
    }

    // Drive recess: dark channel with a lit far wall (lower right edge catches the light).
    const auto paintSlot = [&] (float angle)
    {
        const auto slot = slotPath (c, radius, angle, 0.24f);
        g.setColour (juce::Colours::white.withAlpha (0.30f));
        // The pale copy sits offset to the lower right under the dark slot, so only a lit sliver
        // shows on that side. A narrower, darker core offset to the upper left deepens the
        // channel.
        g.fillPath (slot, juce::AffineTransform::translation (0.05f * radius, 0.07f * radius));
        g.setColour ((metal * 0.10f).toColour());
        g.fillPath (slot);
        g.setColour (juce::Colour (0x80000000));
        g.fillPath (slotPath (c, radius * 0.98f, angle, 0.12f), juce::AffineTransform::translation (-0.03f * radius, -0.04f * radius));
    };
    paintSlot (rotation);
    // A cross drive adds a second slot at right angles.
    if (drive == Drive::cross)
        paintSlot (rotation + juce::MathConstants<float>::halfPi);

    // Specular glint.
    juce::ColourGradient glint (juce::Colours::white.withAlpha (0.75f), c.x - 0.42f * radius, c.y - 0.5f * radius,
                                juce::Colours::white.withAlpha (0.0f), c.x - 0.42f * radius + 0.38f * radius, c.y - 0.5f * radius, true);
    g.setGradientFill (glint);
    // The glint's gradient fades out 0.38 radius from its up-left centre, so only that part of the
    // head brightens.
    g.fillEllipse (circle (radius).reduced (0.05f * radius).translated (-0.05f * radius, -0.05f * radius));
}
