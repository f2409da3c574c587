/*
 * Paints three knob pictures by point sampling. Each public method builds a lambda that takes a
 * position relative to the picture centre, picks a zone by radius and fills in a
 * VeltraneKnobSurface. render() supersamples that lambda for every pixel, lights each sample with
 * shade() and blends the samples by coverage. Grain fields are built before render() and captured
 * by reference, so they must stay alive until it returns. Angles run clockwise from twelve
 * o'clock, with y pointing down.
 */
#include "VeltraneKnobArtist.h"

#include "VeltraneGrain.h"

#include <cmath>

namespace
{
constexpr float pi = juce::MathConstants<float>::pi;

float smooth (float edge0, float edge1, float x)
{
    const auto t = juce::jlimit (0.0f, 1.0f, (x - edge0) / (edge1 - edge0));
    return t * t * (3.0f - 2.0f * t);
}

// Distance from a point to the segment along angle `angle` (clockwise from twelve o'clock)
// between distances d0 and d1 from the centre.
float distanceToSpoke (float dx, float dy, float angle, float d0, float d1)
{
    // along projects onto the unit direction (sin angle, -cos angle), which points to twelve
    // o'clock at angle 0 because y grows downwards. across is the signed perpendicular offset.
    // Clamping along into [d0, d1] finds the nearest point of the segment.
    const auto along = dx * std::sin (angle) - dy * std::cos (angle);
    const auto across = dx * std::cos (angle) + dy * std::sin (angle);
    const auto clamped = juce::jlimit (d0, d1, along);
    return std::hypot (along - clamped, across);
}

// Gives 0 at twelve o'clock, pi/2 at three and -pi/2 at nine, matching the direction used by
// distanceToSpoke.
float clockAngle (float dx, float dy) { return std::atan2 (dx, -dy); }

// Ring of a torus seen from above: the normal leans inwards at the inner edge and outwards at the outer.
void roundProfile (VeltraneKnobSurface& s, float dx, float dy, float r, float inner, float outer, float maxTilt)
{
    // u maps inner to -1 and outer to +1, so the tilt leans inwards at the inner edge, is flat
    // midway and leans outwards at the outer edge. For inner 0.705R and outer R, r = 0.8525R gives
    // u = 0.
    const auto u = juce::jlimit (-1.0f, 1.0f, ((r - inner) / (outer - inner)) * 2.0f - 1.0f);
    const auto tilt = maxTilt * u;
    s.tiltTowards (dx, dy, tilt);
}
} // namespace

juce::Image VeltraneKnobArtist::render (int width, int height, const Sampler& sampler)
{
    // The image is cleared to transparent, so pixels skipped below stay fully transparent.
    juce::Image image (juce::Image::ARGB, width, height, true);
    juce::Image::BitmapData pixels (image, juce::Image::BitmapData::writeOnly);
    const auto cx = (float) width * 0.5f, cy = (float) height * 0.5f;
    // 3 x 3 supersampling: each sample sits at 1/6, 1/2 or 5/6 of the pixel on each axis.
    constexpr int grid = 3;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            VeltraneRgb sum;
            float alpha = 0.0f;
            for (int j = 0; j < grid; ++j)
                for (int i = 0; i < grid; ++i)
                {
                    const auto sx = (float) x + ((float) i + 0.5f) / grid - cx;
                    const auto sy = (float) y + ((float) j + 0.5f) / grid - cy;
                    const auto surface = sampler (sx, sy);
                    if (surface.coverage <= 0.0f) continue;
                    sum = sum + surface.shade() * surface.coverage;
                    alpha += surface.coverage;
                }
            alpha /= (float) (grid * grid);
            if (alpha <= 0.0f) continue;
            // Dividing by nine times the mean coverage divides by the total coverage, giving the
            // coverage-weighted mean of the covered samples. For example, three fully covered
            // samples give alpha 1/3 and colour sum/3, not darkened by the six empty ones.
            const auto colour = sum * (1.0f / ((float) (grid * grid) * alpha));
            pixels.setPixelColour (x, y, colour.toColour (alpha));
        }
    return image;
}

juce::Image VeltraneKnobArtist::blueDovi()
{
    constexpr int size = 1254;
    // R is about 608 px, leaving about 19 px of transparent margin on each side.
    const float R = 0.485f * size;
    const float markAngle = pi * 0.25f;
    return render (size, size, [=] (float dx, float dy)
    {
        VeltraneKnobSurface s;
        const auto r = std::hypot (dx, dy);
        if (r > R) { s.coverage = 0.0f; return s; }
        const auto phi = clockAngle (dx, dy);
        constexpr float flutes = 28.0f;
        const auto scallop = 0.5f + 0.5f * std::cos (flutes * phi);
        // scallop runs 0..1 twenty-eight times around, so the cap edge swings between 0.727R at
        // the flute peaks and 0.755R between them.
        const auto capEdge = R * (0.755f - 0.028f * scallop);
        const auto capTop = capEdge - 0.065f * R;
        constexpr float grain = 0.0f;

        if (r > capEdge)
        {
            // Skirt: satin black plastic, gently coned, rolled over at its rim.
            s.albedo = VeltraneRgb::of (0xff121316) * (1.0f + grain);
            s.specular = 0.22f; s.shininess = 18.0f;
            const auto roll = smooth (0.90f * R, R, r);
            s.tiltTowards (dx, dy, 0.10f + 1.15f * roll * roll);
            // The cap's shadow falls towards the lower right.
            const auto sx = dx - 0.028f * R, sy = dy - 0.04f * R;
            // The shadow disc is the cap outline shifted by (+0.028R, +0.04R) and fades over
            // 0.06R. contact darkens a 0.02R band at the cap's foot. Together they remove up to 90
            // % of the albedo.
            const auto shadowed = 1.0f - smooth (capEdge, capEdge + 0.06f * R, std::hypot (sx, sy));
            const auto contact = 1.0f - smooth (capEdge, capEdge + 0.02f * R, r);
            s.albedo = s.albedo * (1.0f - 0.55f * shadowed - 0.35f * contact);
            if (distanceToSpoke (dx, dy, markAngle, 0.77f * R, 0.90f * R) < 0.031f * R)
            {
                s.albedo = VeltraneRgb::of (0xfff0f0ee); s.specular = 0.15f; s.shininess = 10.0f;
            }
            // Anti-aliasing ramp: coverage is 1 up to R - 1/6 px and 0.5 exactly at R.
            s.coverage = juce::jlimit (0.0f, 1.0f, (R - r) * 3.0f + 0.5f);
            return s;
        }

        if (r > capTop)
        {
            // Fluted wall: steep, each flute a concave groove that turns the normal sideways.
            const auto across = std::sin (flutes * phi);
            s.tiltTowards (dx, dy, 0.95f);
            // (tx, ty) is the unit tangent pointing clockwise, and jmax avoids a zero divisor. The
            // normal is left unnormalised because shade() normalises it.
            const auto tx = -dy / juce::jmax (1.0f, r), ty = dx / juce::jmax (1.0f, r);
            s.nx += 0.85f * across * tx; s.ny += 0.85f * across * ty;
            const auto depth = (r - capTop) / (capEdge - capTop);
            s.albedo = VeltraneRgb::of (0xff1a1c21) * (0.75f + 0.5f * scallop) * (0.7f + 0.3f * depth);
            s.specular = 0.9f; s.shininess = 14.0f;
            return s;
        }

        // Top face: slightly domed, fine lathe rings, a bevelled edge.
        const auto bevel = smooth (capTop - 0.025f * R, capTop, r);
        // The tilt grows linearly to 0.16 rad at capTop, plus up to 0.6 rad from the bevel in the
        // last 0.025R.
        s.tiltTowards (dx, dy, 0.16f * r / capTop + 0.6f * bevel);
        // Broad sheen of the studio lights on the satin top, strongest towards the upper left.
        const auto sheenX = (dx + 0.25f * R) / (0.55f * R), sheenY = (dy + 0.3f * R) / (0.45f * R);
        const auto sheen = 0.55f * std::exp (-(sheenX * sheenX + sheenY * sheenY));
        // The sine adds ±4 % lathe rings with a period of about 57 px (2π / 0.11).
        s.albedo = VeltraneRgb::of (0xff131519) * (1.0f + sheen + 0.04f * std::sin (r * 0.11f));
        s.specular = 0.7f; s.shininess = 55.0f;
        const auto dotX = 0.55f * R * std::sin (markAngle), dotY = -0.55f * R * std::cos (markAngle);
        if (std::hypot (dx - dotX, dy - dotY) < 0.085f * R)
        {
            s.albedo = VeltraneRgb::of (0xfff4f4f2); s.specular = 0.25f; s.shininess = 14.0f;
        }
        return s;
    });
}

juce::Image VeltraneKnobArtist::silverRubberRing()
{
    constexpr int size = 1254;
    const float R = 0.485f * size;
    const float markAngle = -pi * 0.25f;
    const float lightAngle = -0.66f;  // azimuth of the key light, clockwise from twelve
    const auto spun = VeltraneGrain::spun (size, size, size * 0.5f, size * 0.5f, 5203);
    return render (size, size, [=, &spun] (float dx, float dy)
    {
        VeltraneKnobSurface s;
        const auto r = std::hypot (dx, dy);
        if (r > R) { s.coverage = 0.0f; return s; }
        const auto phi = clockAngle (dx, dy);
        // Converts centre-relative coordinates back to grain indices, clamped so that edge
        // supersamples stay in range.
        const int px = juce::jlimit (0, size - 1, (int) (dx + size * 0.5f));
        const int py = juce::jlimit (0, size - 1, (int) (dy + size * 0.5f));
        const auto ringInner = 0.705f * R;

        if (r > ringInner)
        {
            // Rubber: matte black torus, ribbed on its outer half.
            roundProfile (s, dx, dy, r, ringInner, R, 1.2f);
            const auto outerHalf = smooth (0.80f * R, 0.88f * R, r);
            // Seventy-two ribs fade in between 0.80R and 0.88R. r exceeds 0.705R here, so the
            // division never meets zero.
            const auto rib = std::sin (72.0f * phi) * 0.45f * outerHalf;
            s.nx += rib * (-dy / r); s.ny += rib * (dx / r);
            s.albedo = VeltraneRgb::of (0xff1a1b1d) * (1.0f - 0.25f * outerHalf * (0.5f + 0.5f * std::cos (72.0f * phi)));
            s.specular = 0.10f; s.shininess = 9.0f;
            const auto seam = 1.0f - smooth (0.0f, 0.012f * R, r - ringInner);
            s.albedo = s.albedo * (1.0f - 0.8f * seam);
            s.coverage = juce::jlimit (0.0f, 1.0f, (R - r) * 3.0f + 0.5f);
            return s;
        }

        // Spun silver: bright wedges along the light's azimuth, concentric grain, chamfered rim.
        s.metal = true;
        const auto rim = smooth (0.655f * R, 0.70f * R, r);
        s.tiltTowards (dx, dy, 0.75f * rim);
        const auto toward = std::cos (phi - lightAngle);
        // pow 6 narrows the lobes: on the light's azimuth wedge is 1 and base is 0.52 + 0.55 =
        // 1.07; at 90° off, wedge is 0 and base is 0.52. The opposite side gets a weaker 0.55
        // lobe.
        const auto wedge = std::pow (juce::jmax (0.0f, toward), 6.0f) + 0.55f * std::pow (juce::jmax (0.0f, -toward), 6.0f);
        const auto base = 0.52f + 0.55f * wedge * (1.0f - rim);
        s.albedo = VeltraneRgb::of (0xffc3c7cb) * (base + 0.035f * spun.at (px, py));
        s.specular = 0.35f; s.shininess = 70.0f;
        const auto seam = 1.0f - smooth (0.0f, 0.01f * R, ringInner - r);
        s.albedo = s.albedo * (1.0f - 0.75f * seam);

        // Engraved pointer line: dark groove with a lit lower wall.
        const auto groove = distanceToSpoke (dx, dy, markAngle, 0.16f * R, 0.60f * R);
        // The groove floor is matte dark paint, and metal is switched off so it gets no
        // environment reflection.
        if (groove < 0.024f * R)
        {
            s.albedo = VeltraneRgb::of (0xff1c1e21);
            s.metal = false; s.specular = 0.1f;
        }
        else if (groove < 0.034f * R)
        {
            // across is the signed offset from the pointer line; the positive side brightens 1.25x
            // and the other darkens to 0.55x.
            const auto across = dx * std::cos (markAngle) + dy * std::sin (markAngle);
            s.albedo = s.albedo * (across > 0.0f ? 1.25f : 0.55f);
        }
        return s;
    });
}

juce::Image VeltraneKnobArtist::royalGreenPointer()
{
    constexpr int width = 1261, height = 1247;
    const float R = 0.445f * (float) height;
    const auto patina = VeltraneGrain::cloudy (width, height, 60.0f, 3, 6301);

    return render (width, height, [=, &patina] (float dx, float dy)
    {
        VeltraneKnobSurface s;
        const auto r = std::hypot (dx, dy);
        if (r > R) { s.coverage = 0.0f; return s; }
        const auto phi = clockAngle (dx, dy);
        const int px = juce::jlimit (0, width - 1, (int) (dx + width * 0.5f));
        const int py = juce::jlimit (0, height - 1, (int) (dy + height * 0.5f));
        const auto ringInner = 0.80f * R;

        if (r > ringInner)
        {
            // Polished brass ring with a knurled outer band and a little tarnish.
            s.metal = true;
            roundProfile (s, dx, dy, r, ringInner, R, 1.0f);
            const auto knurl = smooth (0.93f * R, 0.95f * R, r);
            const auto ridge = std::sin (110.0f * phi) * 0.5f * knurl;
            s.nx += ridge * (-dy / r); s.ny += ridge * (dx / r);
            // With zero noise, tarnish is 0.5 and the brass is scaled by 0.825. The clamp keeps
            // the factor between 0.65 and 1.
            const auto tarnish = juce::jlimit (0.0f, 1.0f, 0.5f + 0.3f * patina.at (px, py));
            s.albedo = VeltraneRgb::of (0xffc49a48) * (1.0f - 0.35f * tarnish);
            s.specular = 0.9f; s.shininess = 45.0f;
            const auto seam = 1.0f - smooth (0.0f, 0.015f * R, r - ringInner);
            s.albedo = s.albedo * (1.0f - 0.8f * seam);
            s.coverage = juce::jlimit (0.0f, 1.0f, (R - r) * 3.0f + 0.5f);
            return s;
        }

        // Green body: glossy dome with a raised pointer fin towards twelve o'clock.
        const auto domeEdge = ringInner - 0.01f * R;
        s.tiltTowards (dx, dy, 0.55f * std::pow (r / domeEdge, 1.6f));
        s.albedo = VeltraneRgb::of (0xff1d3b24) * (1.0f + 0.04f * patina.at (px, py));
        s.specular = 0.8f; s.shininess = 70.0f;
        // Between domeEdge and ringInner the argument is negative, smooth returns 0 and the albedo
        // drops to 40 %.
        s.albedo = s.albedo * (1.0f - 0.6f * (1.0f - smooth (0.0f, 0.02f * R, domeEdge - r)));

        const auto along = -dy;           // distance towards twelve o'clock
        const auto finLength = 0.74f * R;
        const auto tail = -0.22f * R;
        // Behind tail, a circular profile of radius 0.13R scales the width from 1 down to 0 and
        // rounds the fin's end.
        const auto tailRound = along < tail ? std::sqrt (juce::jmax (0.0f, 1.0f - std::pow ((tail - along) / (0.13f * R), 2.0f))) : 1.0f;
        if (along > tail - 0.13f * R && along < finLength)
        {
            // The half-width is 0.13R at and behind the centre and tapers to 0.035R at the tip;
            // along = 0.37R gives 0.0825R.
            const auto halfWidth = (0.13f * R - 0.095f * R * juce::jmax (0.0f, along) / finLength) * tailRound;
            if (std::abs (dx) < halfWidth)
            {
                // Fin: a ridge whose sides fall away left and right, lighter green on top.
                const auto side = dx / halfWidth;
                // The normal is replaced outright: side runs -1..1 across the fin, so the flanks
                // lean up to 0.75 sideways.
                s.nx = 0.75f * side; s.ny = -0.12f; s.nz = 1.0f;
                s.albedo = VeltraneRgb::of (0xff24492c) * (1.0f - 0.25f * std::abs (side));
                if (along > 0.15f * R && along < 0.70f * R && std::abs (dx) < 0.022f * R)
                {
                    s.albedo = VeltraneRgb::of (0xffece3c4); s.specular = 0.3f; s.shininess = 20.0f;
                }
            }
            else if (dx > 0.0f && dx < halfWidth + 0.035f * R)
            {
                // A 0.035R band on the fin's right side rises from 55 % at the fin edge to full
                // brightness.
                s.albedo = s.albedo * (0.55f + 0.45f * (dx - halfWidth) / (0.035f * R));  // fin's shadow, lower right
            }
        }
        juce::ignoreUnused (phi);
        return s;
    });
}
