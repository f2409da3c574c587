#include "VeltraneKnobDrawing.h"

#include "VeltraneKnobPictureCache.h"
#include "VeltranePalette.h"
#include "VeltraneShadowCache.h"
#include "processor/dsp/maths/VeltraneOffRule.h"

#include <cmath>

namespace veltrane
{
namespace
{
juce::Path arcPath (float cx, float cy, float radius, float from, float to)
{
    juce::Path arc;
    arc.addCentredArc (cx, cy, radius, radius, 0.0f, from, to, true);
    return arc;
}

juce::PathStrokeType roundStroke (float thickness)
{
    return { thickness, juce::PathStrokeType::curved, juce::PathStrokeType::rounded };
}

juce::Path strokeOutline (const juce::Path& path, float thickness)
{
    juce::Path outline;
    roundStroke (thickness).createStrokedPath (outline, path);
    return outline;
}

// Halo, then body of a glow: the outline at 10 x scale casts a blurred shadow of colour
// `haloColour`, the outline at `width` x scale is filled with `bodyColour`.
void glowStroke (juce::Graphics& g, const juce::Path& arc, juce::Colour haloColour, int haloRadius,
                 juce::Colour bodyColour, float width, float scale)
{
    VeltraneShadowCache::drawForPath (g, strokeOutline (arc, 10.0f * scale), haloColour, haloRadius, {});
    g.setColour (bodyColour);
    g.fillPath (strokeOutline (arc, width * scale));
}

void drawMudGlow (juce::Graphics& g, float cx, float cy, float radius, float amount, float scale)
{
    const bool low = amount <= 0.5f;
    const auto start = low ? glowStartAngle : 0.0f;
    const auto halfEnd = low ? 0.0f : glowEndAngle;
    const auto halfColour = (low ? palette::knob::mudLowerHalf : palette::knob::mudUpperHalf).colour();
    const auto haloRadius = juce::roundToInt (14.0f * scale);
    const auto half = arcPath (cx, cy, radius, start, halfEnd);
    glowStroke (g, half, halfColour.withAlpha (0.38f), haloRadius, halfColour, 5.1f, scale);

    const auto valueColour = palette::knob::mudValue.colour();
    const auto valueEnd = juce::degreesToRadians (270.0f * amount - 135.0f);
    const auto value = arcPath (cx, cy, radius, start, valueEnd);
    glowStroke (g, value, valueColour.withAlpha (0.54f), haloRadius, valueColour, 3.6f, scale);
}
} // namespace

juce::Colour driveGlowColour (float t) noexcept
{
    using namespace palette::knob;
    if (t <= 0.5f)
        return driveGlowStart.colour().interpolatedWith (driveGlowMiddle, 2.0f * t);
    if (t <= 0.75f)
        return driveGlowMiddle.colour().interpolatedWith (driveGlowEnd, 4.0f * (t - 0.5f));
    return driveGlowEnd;
}

int driveGlowSegments (float amount) noexcept
{
    return juce::jmax (1, juce::roundToInt (96.0f * amount));
}

void drawSettingGlow (juce::Graphics& g, float cx, float cy, float radius, juce::Colour colour, float amount,
                      float scale, bool reversed, bool driveStyle, bool mudStyle)
{
    // Written so that a non-finite amount draws nothing.
    if (VeltraneOffRule::isOff (amount) || colour.getAlpha() == 0)
        return;
    amount = juce::jmin (amount, 1.0f);

    if (mudStyle)
    {
        drawMudGlow (g, cx, cy, radius, amount, scale);
        return;
    }

    const auto start = reversed ? glowEndAngle : glowStartAngle;
    const auto sweep = reversed ? -(glowEndAngle - glowStartAngle) : (glowEndAngle - glowStartAngle);
    const auto m = 0.34f + 0.52f * amount;
    const auto haloRadius = juce::roundToInt (22.0f * scale);
    const auto arc = arcPath (cx, cy, radius, start, start + sweep * amount);

    if (! driveStyle)
    {
        glowStroke (g, arc, colour.withAlpha (0.62f * m), haloRadius, colour.withAlpha (0.54f * m), 4.1f, scale);
        g.setColour (colour.brighter (0.45f).withAlpha (0.26f * m));
        g.strokePath (arc, roundStroke (scale));
        return;
    }

    VeltraneShadowCache::drawForPath (g, strokeOutline (arc, 10.0f * scale), driveGlowColour (amount).withAlpha (0.62f * m),
                                      haloRadius, {});
    const auto n = driveGlowSegments (amount);
    for (int i = 0; i < n; ++i)
    {
        const auto t0 = amount * (float) i / (float) n;
        const auto t1 = amount * (float) (i + 1) / (float) n;
        const auto segment = arcPath (cx, cy, radius, start + sweep * t0, start + sweep * t1);
        const auto c = driveGlowColour (0.5f * (t0 + t1));
        g.setColour (c.withAlpha (0.24f * m));
        g.fillPath (strokeOutline (segment, 10.0f * scale));
        g.setColour (c.withAlpha (0.54f * m));
        g.fillPath (strokeOutline (segment, 4.1f * scale));
        g.setColour (c.brighter (0.45f).withAlpha (0.26f * m));
        g.strokePath (segment, roundStroke (scale));
    }
}

void drawKnobArtwork (juce::Graphics& g, const juce::Image& image, float cx, float cy, float diameter,
                      float angle, int themeIndex)
{
    if (image.isNull() || ! (diameter > 0.0f))
        return;

    const auto quarterPi = juce::MathConstants<float>::pi * 0.25f;
    const auto theta = themeIndex == 1 ? angle - quarterPi : themeIndex == 2 ? angle + quarterPi : angle;

    // A copy of the picture pre-reduced close to the drawn size keeps the fine detail from
    // aliasing; the transform is the same as for the full picture.
    const auto picture = VeltraneKnobPictureCache::closestTo (image, diameter);
    const auto w = (float) picture.getWidth(), h = (float) picture.getHeight();

    juce::Graphics::ScopedSaveState state (g);
    g.setOpacity (1.0f);
    g.drawImageTransformed (picture, juce::AffineTransform::translation (-0.5f * w, -0.5f * h)
                                         .scaled (diameter / w, diameter / h)
                                         .rotated (theta)
                                         .translated (cx, cy));
}

void drawBlueDoviIndicator (juce::Graphics& g, float cx, float cy, float radius, float angle, float scale)
{
    const auto sx = std::sin (angle), cy_ = std::cos (angle);
    const auto along = [&] (float d) { return juce::Point<float> (cx + d * sx, cy - d * cy_); };

    juce::Path line;
    line.startNewSubPath (along (0.66f * radius));
    line.lineTo (along (0.88f * radius));
    g.setColour (palette::knob::pointerShadow);
    g.strokePath (line, roundStroke (scale + 0.095f * radius));
    g.setColour (palette::knob::pointerLine);
    g.strokePath (line, roundStroke (0.062f * radius));

    const auto q = along (0.55f * radius);
    const auto t = 0.18f * radius;
    g.setColour (palette::knob::pointerDotShadow);
    g.fillEllipse (q.x - 0.62f * t, q.y - 0.48f * t, 1.24f * t, 1.24f * t);
    g.setGradientFill (juce::ColourGradient (palette::knob::pointerDotLight, q.x - 0.28f * t, q.y - 0.34f * t,
                                             palette::knob::pointerDotShade, q.x + 0.25f * t, q.y + 0.3f * t, true));
    g.fillEllipse (q.x - 0.5f * t, q.y - 0.5f * t, t, t);
}

namespace
{
juce::Rectangle<float> circle (float cx, float cy, float r) { return { cx - r, cy - r, 2.0f * r, 2.0f * r }; }

// Scratches and spots of the vintage cap, a stable pattern per knob position.
void drawWearMarks (juce::Graphics& g, float cx, float cy, float r2, float s)
{
    juce::Graphics::ScopedSaveState state (g);
    juce::Path cap;
    cap.addEllipse (circle (cx, cy, r2));
    g.reduceClipRegion (cap);

    juce::Random random ((juce::int64) (13.0f * cx + 7.0f * cy));
    for (int i = 0; i < 38; ++i)
    {
        const auto x = random.nextFloat();
        const auto y = random.nextFloat();
        const auto l = random.nextFloat();
        const auto light = random.nextBool();
        const auto length = s * (4.0f + 19.0f * l);
        const auto x0 = cx + r2 * (x - 0.5f) * 1.5f, y0 = cy + r2 * (y - 0.5f) * 1.5f;
        g.setColour (light ? palette::knob::wearLightScratch : palette::knob::wearDarkScratch);
        g.drawLine (x0, y0, x0 + length, y0 - 0.22f * length, 0.8f * s);
    }
    for (int i = 0; i < 18; ++i)
    {
        const auto x = random.nextFloat();
        const auto y = random.nextFloat();
        const auto f = random.nextFloat();
        const auto light = random.nextBool();
        const auto gAmount = random.nextFloat();
        const auto h = random.nextFloat();
        const auto w = s * (2.0f + 9.0f * f);
        const auto spot = light ? palette::knob::wearLightSpot : palette::knob::wearDarkSpot;
        g.setColour (spot.colour().withAlpha (0.18f + 0.28f * gAmount));
        g.fillEllipse (cx + (x - 0.5f) * r2 * 1.45f, cy + (y - 0.5f) * r2 * 1.45f, w, w * (h + 0.55f));
    }
}
} // namespace

void drawRotaryFace (juce::Graphics& g, float cx, float cy, float radius, float angle, float scale,
                     const SeriesFaceplate& record)
{
    juce::ignoreUnused (angle);
    const auto r = radius, s = scale;
    g.setGradientFill (juce::ColourGradient (record.knobBodyTop, cx, cy - r, record.knobBodyBottom, cx, cy + r, false));
    g.fillEllipse (circle (cx, cy, r));

    const auto r2 = r - 2.6f * s;
    g.setGradientFill (juce::ColourGradient (record.knobCapTop, cx - 0.48f * r2, cy - 0.85f * r2,
                                             record.knobCapBottom, cx + 0.40f * r2, cy + 0.88f * r2, false));
    g.fillEllipse (circle (cx, cy, r2));

    if (record.faceStyle == 5)
    {
        g.setGradientFill (juce::ColourGradient (palette::knob::inlayLight, cx - 0.5f * r2, cy - r2,
                                                 palette::knob::inlayShade, cx + 0.45f * r2, cy + r2, false));
        g.fillEllipse (circle (cx, cy, 0.88f * r2));
        g.setColour (palette::knob::inlayCentre);
        g.fillEllipse (circle (cx, cy, 0.72f * r2));
        g.setColour (palette::knob::inlayOuterRing);
        g.drawEllipse (circle (cx, cy, 0.70f * r2), 1.6f * s);
        g.setColour (palette::knob::inlayInnerRing);
        g.drawEllipse (circle (cx, cy, 0.48f * r2), 1.3f * s);
        drawWearMarks (g, cx, cy, r2, s);
    }

    g.setColour (record.knobBodyTop.withAlpha ((juce::uint8) 0x94));
    g.drawEllipse (circle (cx, cy, r2 - s), 0.8f * s);
}

void drawRotaryMarker (juce::Graphics& g, float cx, float cy, float radius, float angle, float scale,
                       const SeriesFaceplate& record)
{
    const auto r = radius, s = scale;
    if (record.faceStyle == 5)
    {
        const auto along = [&] (float d) { return juce::Point<float> (cx + d * std::sin (angle), cy - d * std::cos (angle)); };
        const auto q = along (0.72f * r);
        const auto d = 4.5f * s;
        g.setColour (palette::knob::vintageMarkerShadow);
        g.fillEllipse (circle (q.x, q.y, 1.25f * d));
        g.setColour (palette::knob::vintageMarkerDot);
        g.fillEllipse (circle (q.x, q.y, d));
        juce::Path line;
        line.startNewSubPath (along (0.28f * r));
        line.lineTo (along (0.78f * r));
        g.setColour (palette::knob::vintageMarkerLine);
        g.strokePath (line, roundStroke (2.0f * s));
        return;
    }

    juce::Path marker;
    marker.addRoundedRectangle (-1.9f * s, -0.9f * r, 3.8f * s, 0.46f * r, 1.8f * s);
    g.setColour (record.knobMarker);
    g.fillPath (marker, juce::AffineTransform::rotation (angle).translated (cx, cy));
}
} // namespace veltrane
