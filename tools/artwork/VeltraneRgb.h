/*
 * A float colour used for per-pixel shading, with arithmetic for scaling, summing and mixing, and
 * conversions to quantised JUCE pixels and colours.
 */
#pragma once

#include <juce_graphics/juce_graphics.h>

// A linear colour in 0..1 floats, for per-pixel shading before quantising to 8 bits.
struct VeltraneRgb
{
    float r = 0.0f, g = 0.0f, b = 0.0f;

    static VeltraneRgb of (juce::uint32 argb)
    {
        const juce::Colour c (argb);
        return { c.getFloatRed(), c.getFloatGreen(), c.getFloatBlue() };
    }

    VeltraneRgb operator+ (VeltraneRgb o) const noexcept { return { r + o.r, g + o.g, b + o.b }; }
    VeltraneRgb operator* (float k) const noexcept       { return { r * k, g * k, b * k }; }
    VeltraneRgb operator* (VeltraneRgb o) const noexcept { return { r * o.r, g * o.g, b * o.b }; }

    VeltraneRgb mixedWith (VeltraneRgb o, float t) const noexcept
    {
        // t = 0 gives this colour and t = 1 gives o; t is not clamped.
        return { r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t };
    }

    juce::PixelARGB toPixel (float alpha = 1.0f) const noexcept
    {
        auto q = [] (float v) { return (juce::uint8) juce::jlimit (0, 255, (int) std::lround (v * 255.0f)); };
        const auto a = q (alpha);
        juce::PixelARGB p (a, q (r), q (g), q (b));
        p.premultiply();
        return p;
    }

    juce::Colour toColour (float alpha = 1.0f) const noexcept
    {
        // Channels are clamped because lit sums can exceed 1, for example a highlight added on top
        // of the albedo.
        return juce::Colour::fromFloatRGBA (juce::jlimit (0.0f, 1.0f, r), juce::jlimit (0.0f, 1.0f, g),
                                            juce::jlimit (0.0f, 1.0f, b), alpha);
    }
};
