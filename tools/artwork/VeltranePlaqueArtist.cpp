/*
 * Builds the name-plate picture in layers on a juce::Graphics. First comes a gradient background,
 * then a drop shadow, then a procedurally brushed plate clipped to a rounded outline with bevel
 * gradients. Outline strokes, three-pass raised lettering from VeltraneWordMark and four slotted
 * screws follow. brushedPlate() shades pixel by pixel from a brushed grain field, while paint()
 * composes everything else with vector drawing calls.
 */
#include "VeltranePlaqueArtist.h"

#include "VeltraneGrain.h"
#include "VeltraneRgb.h"
#include "VeltraneScrewArtist.h"
#include "VeltraneWordMark.h"

#include <cmath>

juce::Image VeltranePlaqueArtist::brushedPlate()
{
    const auto area = plateArea();
    juce::Image plate (juce::Image::RGB, area.getWidth(), area.getHeight(), false);
    const auto grain = VeltraneGrain::brushed (area.getWidth(), area.getHeight(), 7001, 500);
    const auto dark = VeltraneRgb::of (0xff0b0c0d), mid = VeltraneRgb::of (0xff2a2c2f), lit = VeltraneRgb::of (0xff6a6e72);
    juce::Image::BitmapData pixels (plate, juce::Image::BitmapData::writeOnly);
    for (int y = 0; y < area.getHeight(); ++y)
        for (int x = 0; x < area.getWidth(); ++x)
        {
            const auto u = (float) x / (float) area.getWidth(), v = (float) y / (float) area.getHeight();
            const auto du = (u - 0.3f) / 0.55f, dv = (v - 0.1f) / 1.1f;
            // Base 0.45, plus a Gaussian highlight centred at u = 0.3, v = 0.1, minus a rightward
            // falloff, plus grain. At the highlight centre with zero grain, t = 0.45 + 0.32 -
            // 0.036 = 0.734.
            auto t = 0.45f + 0.32f * std::exp (-(du * du + dv * dv)) - 0.12f * u + 0.06f * grain.at (x, y);
            t = juce::jlimit (0.0f, 1.0f, t);
            // A three-stop ramp: t = 0 is dark, 0.5 is mid and 1 is lit, so 0.734 is mid mixed 47
            // % towards lit.
            const auto c = t < 0.5f ? dark.mixedWith (mid, 2.0f * t) : mid.mixedWith (lit, 2.0f * t - 1.0f);
            pixels.setPixelColour (x, y, c.toColour());
        }
    return plate;
}

juce::Image VeltranePlaqueArtist::paint()
{
    juce::Image image (juce::Image::RGB, width, height, false);
    juce::Graphics g (image);

    // Light surface with a soft gradient from the lamp above.
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xffe9e7e3), 200.0f, 0.0f,
                                             juce::Colour (0xffc9c6c0), 820.0f, (float) height, false));
    g.fillAll();

    const auto area = plateArea().toFloat();
    constexpr float corner = 19.0f;
    juce::Path outline;
    outline.addRoundedRectangle (area, corner);
    // The shadow is drawn before the plate, so only the part outside the outline stays visible.
    juce::DropShadow (juce::Colour (0x99000000), 16, { 3, 7 }).drawForPath (g, outline);

    {
        juce::Graphics::ScopedSaveState state (g);
        // Clipping to the rounded outline trims the plate image's square corners and keeps both 10
        // px bevel bands inside. The saved state restores the clip afterwards.
        g.reduceClipRegion (outline);
        g.drawImageAt (brushedPlate(), (int) area.getX(), (int) area.getY());
        // Bevel: lit top edge, shaded bottom edge.
        g.setGradientFill (juce::ColourGradient (juce::Colour (0x40ffffff), 0.0f, area.getY(),
                                                 juce::Colour (0x00ffffff), 0.0f, area.getY() + 10.0f, false));
        g.fillRect (area.withHeight (10.0f));
        g.setGradientFill (juce::ColourGradient (juce::Colour (0x00000000), 0.0f, area.getBottom() - 10.0f,
                                                 juce::Colour (0x80000000), 0.0f, area.getBottom(), false));
        g.fillRect (area.withTop (area.getBottom() - 10.0f));
    }
    g.setColour (juce::Colour (0xff050505));
    g.strokePath (outline, juce::PathStrokeType (1.4f));
    g.setColour (juce::Colour (0x30ffffff));
    g.drawRoundedRectangle (area.reduced (2.0f), corner - 2.0f, 1.0f);

    // Raised lettering: cast shadow, bright satin face, a thin lit upper edge.
    const auto lines = VeltraneWordMark::lettering (area.reduced (150.0f, 50.0f).translated (0.0f, -4.0f), 0.24f);
    // Each line is painted as an offset dark shadow, then a slightly raised pale copy, then the
    // face on top. Only thin rims of the first two remain, so the order matters.
    for (const auto* path : { &lines.main, &lines.sub })
    {
        const auto bounds = path->getBounds();
        g.setColour (juce::Colour (0xc0000000));
        g.fillPath (*path, juce::AffineTransform::translation (2.0f, 3.0f));
        g.setColour (juce::Colour (0x50ffffff));
        g.fillPath (*path, juce::AffineTransform::translation (-0.8f, -1.0f));
        juce::ColourGradient face (juce::Colour (0xfff4f4f2), bounds.getX(), bounds.getY(),
                                   juce::Colour (0xff8c9094), bounds.getX() + bounds.getWidth() * 0.25f, bounds.getBottom(), false);
        face.addColour (0.55, juce::Colour (0xffc9ccce));
        g.setGradientFill (face);
        g.fillPath (*path);
    }

    // A fixed seed gives the screw slots the same angles on every run, each in [0, pi).
    juce::Random random (7013);
    const float inset = 24.0f;
    for (auto corner_ : { area.getTopLeft() + juce::Point<float> (inset, inset), area.getTopRight() + juce::Point<float> (-inset, inset),
                          area.getBottomLeft() + juce::Point<float> (inset, -inset), area.getBottomRight() + juce::Point<float> (-inset, -inset) })
        VeltraneScrewArtist::paint (g, corner_, 9.5f, random.nextFloat() * juce::MathConstants<float>::pi,
                                    VeltraneRgb::of (0xff9a9ea2), VeltraneScrewArtist::Drive::slot);
    return image;
}
