#pragma once

#include "VeltraneRgb.h"

#include <cmath>

// What one point of a knob picture is made of: colour, surface direction, gloss and coverage.
// shade() lights it with the studio key light from the upper left.
struct VeltraneKnobSurface
{
    VeltraneRgb albedo;
    float nx = 0.0f, ny = 0.0f, nz = 1.0f;  // x right, y down, z towards the viewer
    float specular = 0.3f;
    float shininess = 30.0f;
    bool metal = false;
    float coverage = 1.0f;

    // Tilts the normal outwards from a centre by `tilt` radians in direction (dx, dy).
    void tiltTowards (float dx, float dy, float tilt) noexcept
    {
        const auto length = std::hypot (dx, dy);
        if (length <= 0.0f) return;
        nx = std::sin (tilt) * dx / length;
        ny = std::sin (tilt) * dy / length;
        nz = std::cos (tilt);
    }

    VeltraneRgb shade() const noexcept
    {
        const auto nLength = std::sqrt (nx * nx + ny * ny + nz * nz);
        const auto x = nx / nLength, y = ny / nLength, z = nz / nLength;
        constexpr float lx = -0.48f, ly = -0.62f, lz = 0.62f;  // already unit length
        const auto hLength = std::sqrt (lx * lx + ly * ly + (lz + 1.0f) * (lz + 1.0f));
        const auto diffuse = juce::jmax (0.0f, x * lx + y * ly + z * lz);
        const auto halfway = juce::jmax (0.0f, (x * lx + y * ly + z * (lz + 1.0f)) / hLength);
        const auto highlight = specular * std::pow (halfway, shininess);

        if (metal)
        {
            // Mirror of a soft studio: bright above, dark floor below.
            const auto ry = 2.0f * z * y;  // reflected view direction, y part
            const auto environment = 0.55f - 0.45f * ry + 0.25f * diffuse;
            return albedo * (0.10f + 0.35f * diffuse + 0.55f * environment) + (albedo.mixedWith ({ 1, 1, 1 }, 0.6f) * highlight);
        }
        return albedo * (0.30f + 0.80f * diffuse) + VeltraneRgb { 1, 1, 1 } * highlight;
    }
};
