#include "VeltraneFaceplateArtist.h"

#include "VeltraneGrain.h"
#include "VeltraneScrewArtist.h"

#include <cmath>

namespace
{
VeltraneRgb toneRamp (const VeltraneFaceplateLook& look, float t)
{
    t = juce::jlimit (0.0f, 1.0f, t);
    return t < 0.5f ? look.shadow.mixedWith (look.base, t * 2.0f)
                    : look.base.mixedWith (look.highlight, (t - 0.5f) * 2.0f);
}

// Soft light spot towards the upper left with a broad fall-off to the lower right.
float lightAt (float u, float v)
{
    const auto du = (u - 0.24f) / 0.62f, dv = (v - 0.16f) / 0.95f;
    const auto spot = std::exp (-(du * du + dv * dv));
    const auto sheenU = (u - 0.31f) / 0.09f;
    const auto sheen = 0.06f * std::exp (-sheenU * sheenU) * (1.0f - 0.6f * v);
    const auto vignette = 0.16f * ((u - 0.45f) * (u - 0.45f) * 1.4f + (v - 0.4f) * (v - 0.4f) * 1.6f);
    return 0.36f * spot + sheen - vignette;
}

// Bevel of the plate edge: lit along the top and left, shaded along the bottom and right.
float bevelAt (int x, int y, int w, int h)
{
    constexpr float depth = 5.0f;
    auto term = [] (float distance) { return distance < depth ? 1.0f - distance / depth : 0.0f; };
    return 0.20f * term ((float) y) + 0.12f * term ((float) x)
         - 0.30f * term ((float) (h - 1 - y)) - 0.22f * term ((float) (w - 1 - x));
}
} // namespace

juce::Image VeltraneFaceplateArtist::paint (const VeltraneFaceplateLook& look)
{
    juce::Image image (juce::Image::RGB, width, height, false);
    const auto brushing = VeltraneGrain::brushed (width, height, look.seed, 2600);
    const auto patina = look.agedBrass ? VeltraneGrain::cloudy (width, height, 220.0f, 5, look.seed + 11) : VeltraneGrain (1, 1);
    const auto wear = look.agedBrass ? VeltraneGrain::cloudy (width, height, 45.0f, 3, look.seed + 23) : VeltraneGrain (1, 1);

    {
        juce::Image::BitmapData pixels (image, juce::Image::BitmapData::writeOnly);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
            {
                const auto u = (float) x / (float) width, v = (float) y / (float) height;
                const auto light = lightAt (u, v);
                // The brushing shows more where the light catches it.
                auto grain = look.grainAmount * brushing.at (x, y) * (0.75f + 1.2f * juce::jmax (0.0f, light));
                auto t = 0.5f + light + grain + bevelAt (x, y, width, height);
                auto colour = toneRamp (look, t);

                if (look.agedBrass)
                {
                    // Darker tarnish in clouds, a brown-green cast in the darkest of them,
                    // worn bright patches where the plate has been handled, grime at the edges.
                    const auto p = patina.at (x, y);
                    const auto tarnish = juce::jlimit (0.0f, 1.0f, 0.4f + 0.22f * p);
                    colour = colour * (1.0f - 0.38f * tarnish);
                    colour = colour.mixedWith ({ 0.16f, 0.15f, 0.09f }, 0.22f * juce::jmax (0.0f, p - 0.8f));
                    const auto worn = juce::jlimit (0.0f, 1.0f, (wear.at (x, y) - 1.7f) * 1.2f);
                    colour = colour.mixedWith (toneRamp (look, t + 0.16f), worn * 0.45f);
                    const auto edge = juce::jmin (juce::jmin (u, 1.0f - u) * 1.75f, juce::jmin (v, 1.0f - v));
                    colour = colour * (0.72f + 0.28f * juce::jlimit (0.0f, 1.0f, edge * 9.0f));
                }
                pixels.setPixelColour (x, y, colour.toColour());
            }
    }

    juce::Graphics g (image);
    if (look.agedBrass)
        paintScratches (g, look);

    const float inset = 30.0f, screwRadius = 13.5f;
    juce::Random random (look.seed + 5);
    const juce::Point<float> corners[] = { { inset, inset }, { (float) width - inset, inset },
                                           { inset, (float) height - inset }, { (float) width - inset, (float) height - inset } };
    for (auto corner : corners)
        VeltraneScrewArtist::paint (g, corner, screwRadius, random.nextFloat() * juce::MathConstants<float>::pi,
                                    look.screwMetal, VeltraneScrewArtist::Drive::cross);
    return image;
}

void VeltraneFaceplateArtist::paintScratches (juce::Graphics& g, const VeltraneFaceplateLook& look)
{
    juce::Random random (look.seed + 31);
    for (int i = 0; i < 900; ++i)
    {
        const auto x = random.nextFloat() * (float) width, y = random.nextFloat() * (float) height;
        const auto length = 6.0f + 90.0f * std::pow (random.nextFloat(), 2.0f);
        // Mostly along the brushing, some across it.
        const auto angle = random.nextFloat() < 0.7f ? (random.nextFloat() - 0.5f) * 0.35f
                                                     : random.nextFloat() * juce::MathConstants<float>::pi;
        const bool light = random.nextBool();
        g.setColour (light ? juce::Colour (0xfff4dca0).withAlpha (0.10f + 0.16f * random.nextFloat())
                           : juce::Colour (0xff120a04).withAlpha (0.14f + 0.22f * random.nextFloat()));
        juce::Path scratch;
        scratch.startNewSubPath (x, y);
        const auto bend = (random.nextFloat() - 0.5f) * length * 0.15f;
        scratch.quadraticTo (x + std::cos (angle) * length * 0.5f - std::sin (angle) * bend,
                             y + std::sin (angle) * length * 0.5f + std::cos (angle) * bend,
                             x + std::cos (angle) * length, y + std::sin (angle) * length);
        g.strokePath (scratch, juce::PathStrokeType (0.5f + 0.8f * random.nextFloat(), juce::PathStrokeType::curved,
                                                      juce::PathStrokeType::rounded));
    }

    // A few dents: dark rims with a lit lower edge.
    for (int i = 0; i < 14; ++i)
    {
        const auto x = random.nextFloat() * (float) width, y = random.nextFloat() * (float) height;
        const auto r = 1.5f + 3.5f * random.nextFloat();
        g.setColour (juce::Colour (0x50120a04));
        g.fillEllipse (x - r, y - r, 2.0f * r, 2.0f * r);
        g.setColour (juce::Colour (0x40f4dca0));
        g.drawEllipse (x - r + 0.6f, y - r + 0.8f, 2.0f * r, 2.0f * r, 0.7f);
    }
}
