#include "editor/instruments/VeltraneVuMeter.h"

#include "processor/dsp/dynamics/VeltraneCompressorSwitches.h"

#include "editor/shell/VeltraneEditorFonts.h"
#include "VeltraneJuceGraphicsCompat.h"
#include "editor/instruments/VeltraneMeterLayerCache.h"
#include "lookandfeel/VeltranePalette.h"
#include "lookandfeel/VeltraneShadows.h"

#include <array>
#include <cmath>

namespace
{
// The VU face reads a sine's RMS level: its block peak sits 3.0103 dB above it.
constexpr float sinePeakToRmsDb = 3.0103f;

struct ScaleMark
{
    float db;
    float fraction;
    const char* label;
};

constexpr std::array<ScaleMark, 10> levelMarks { { { -20.0f, 0.0f, "-20" }, { -10.0f, 0.27f, "-10" },
                                                   { -7.0f, 0.39f, "-7" },   { -5.0f, 0.49f, "-5" },
                                                   { -3.0f, 0.59f, "-3" },   { -1.0f, 0.68f, "-1" },
                                                   { 0.0f, 0.76f, "0" },     { 1.0f, 0.84f, "+1" },
                                                   { 2.0f, 0.92f, "+2" },    { 3.0f, 1.0f, "+3" } } };

constexpr std::array<ScaleMark, 7> gainReductionMarks { { { -20.0f, 0.0f, "-20" }, { -10.0f, 0.42f, "-10" },
                                                          { -7.0f, 0.53f, "-7" },   { -5.0f, 0.63f, "-5" },
                                                          { -3.0f, 0.74f, "-3" },   { -1.0f, 0.87f, "-1" },
                                                          { 0.0f, 1.0f, "0" } } };

// Level marks from +1 dB up are the red zone.
constexpr float redZoneFromDb = 1.0f;

namespace colours = veltrane::palette::vuMeter;

using VeltraneEditorFonts::boldFont;

juce::Colour clear (juce::Colour c)
{
    return c.withAlpha ((juce::uint8) 0);
}

// Piecewise-linear position of a dB value on a scale; the ends pin. A NaN reading rests left.
template <size_t N>
float scaleFraction (const std::array<ScaleMark, N>& marks, float db)
{
    if (! (db > marks.front().db))
        return marks.front().fraction;

    for (size_t i = 1; i < N; ++i)
        if (db <= marks[i].db)
        {
            const auto& a = marks[i - 1];
            const auto& b = marks[i];
            return a.fraction + (b.fraction - a.fraction) * (db - a.db) / (b.db - a.db);
        }

    return marks.back().fraction;
}

// The elliptical arc of the scale, centred below the face.
struct Dial
{
    explicit Dial (juce::Rectangle<float> face)
        : centre (face.getX() + 0.5f * face.getWidth(), face.getY() + 0.89f * face.getHeight()),
          radiusX (0.4f * face.getWidth()),
          radiusY (0.67f * face.getHeight())
    {
    }

    static float angle (float fraction) { return 3.6651914f + 2.0943952f * fraction; }

    juce::Point<float> at (float fraction, float kx, float ky) const
    {
        const auto theta = angle (fraction);
        return { centre.x + std::cos (theta) * kx * radiusX, centre.y + std::sin (theta) * ky * radiusY };
    }

    juce::Point<float> at (float fraction, float k) const { return at (fraction, k, k); }

    void tick (juce::Graphics& g, float fraction, float k0, float k1, float thickness) const
    {
        g.drawLine ({ at (fraction, k0), at (fraction, k1) }, thickness);
    }

    juce::Point<float> centre;
    float radiusX, radiusY;
};

void drawBody (juce::Graphics& g, juce::Rectangle<float> a, float s)
{
    veltrane::drawSoftShadow (g, a.expanded (7.0f * s), 8.0f * s, juce::roundToInt (31.0f * s),
                              { juce::roundToInt (1.0f * s), juce::roundToInt (11.0f * s) }, colours::shadow);

    g.setColour (colours::housing);
    g.fillRoundedRectangle (a.expanded (6.0f * s), 6.0f * s);

    const auto rim = a.expanded (5.0f * s);
    g.setGradientFill (juce::ColourGradient::vertical (colours::rimTop, rim.getY(), colours::rimBottom, rim.getBottom()));
    g.fillRoundedRectangle (rim, 5.0f * s);

    g.setColour (colours::faceWell);
    g.fillRoundedRectangle (a.reduced (1.0f * s), 3.0f * s);

    g.setColour (colours::wellTopEdge);
    g.drawLine (a.getX() + 7.0f * s, a.getY() + 3.0f * s, a.getRight() - 7.0f * s, a.getY() + 3.0f * s, 1.2f * s);
    g.setColour (colours::wellBottomEdge);
    g.drawLine (a.getX() + 6.0f * s, a.getBottom() - 2.0f * s, a.getRight() - 6.0f * s, a.getBottom() - 2.0f * s,
                1.8f * s);
}

void fillFace (juce::Graphics& g, juce::Rectangle<float> f, float s, const juce::ColourGradient& gradient)
{
    g.setGradientFill (gradient);
    g.fillRoundedRectangle (f, 3.0f * s);
}

void drawFace (juce::Graphics& g, juce::Rectangle<float> f, float s)
{
    const auto cx = f.getCentreX();

    fillFace (g, f, s, juce::ColourGradient::vertical (colours::faceTop, f.getY(), colours::faceBottom, f.getBottom()));

    const juce::Colour topShade = colours::faceTopShade;
    fillFace (g, f, s, { topShade, cx, f.getY() - s, clear (topShade), cx, f.getY() + 42.0f * s, false });

    const juce::Colour highlight = colours::faceHighlight;
    fillFace (g, f, s, { highlight, cx, f.getY() + 0.69f * f.getHeight(),
                         clear (highlight), cx + 0.44f * f.getWidth(), f.getY() + 0.35f * f.getHeight(), true });

    const juce::Colour edge = colours::faceEdgeShade;
    const auto midY = f.getY() + 0.5f * f.getHeight();
    fillFace (g, f, s, { clear (edge), cx, midY, edge, cx + 0.62f * f.getWidth(), midY, true });

    const juce::Colour leftShade = colours::faceLeftShade;
    fillFace (g, f, s, { leftShade, f.getX(), 0.0f, clear (leftShade), f.getX() + 31.0f * s, 0.0f, false });

    const juce::Colour bottomShade = colours::faceBottomShade;
    fillFace (g, f, s, { bottomShade, 0.0f, f.getBottom(), clear (bottomShade), 0.0f, f.getBottom() - 30.0f * s, false });
}

void drawBacklight (juce::Graphics& g, juce::Rectangle<float> f, float s, bool lit)
{
    if (! lit)
    {
        g.setColour (colours::unlitFace);
        g.fillRoundedRectangle (f, 3.0f * s);
        return;
    }

    const juce::Point<float> source (f.getCentreX(), f.getBottom() - 5.0f * s);
    juce::ColourGradient glow (colours::backlightCentre, source,
                               colours::backlightEnd, source.translated (0.0f, -168.0f * s), true);
    glow.addColour (0.23, colours::backlightNear);
    glow.addColour (0.58, colours::backlightFar);
    fillFace (g, f, s, glow);
}

void drawGlassEdge (juce::Graphics& g, juce::Rectangle<float> f, float s)
{
    const auto edgeWidth = f.getWidth() - 10.0f * s;
    if (edgeWidth > 0.0f)
    {
        g.setColour (colours::glassEdgeGlint);
        g.fillRect (juce::Rectangle<float> (f.getX() + 5.0f * s, (float) juce::roundToInt (f.getY() + 2.0f * s),
                                            edgeWidth, 1.0f));
    }

    g.setColour (colours::glassTopLight);
    g.drawLine (f.getX() + 4.0f * s, f.getY() + 1.5f * s, f.getRight() - 4.0f * s, f.getY() + 1.5f * s, 1.0f * s);
    g.setColour (colours::glassTopShade);
    g.drawLine (f.getX() + 5.0f * s, f.getY() + 5.0f * s, f.getRight() - 5.0f * s, f.getY() + 5.0f * s, 1.5f * s);
    g.setColour (colours::faceOutline);
    g.drawRoundedRectangle (f, 3.0f * s, 1.0f * s);
}

juce::Font levelLabelFont (juce::Rectangle<float> face) { return boldFont (juce::jlimit (11.0f, 17.0f, 0.075f * face.getHeight())); }
// Never below 8 px: fewer numbers rather than unreadable ones.
juce::Font gainReductionLabelFont (float s) { return boldFont (std::max (8.0f, 11.0f * s)); }

struct ScaleLabel
{
    const ScaleMark* mark;
    juce::Rectangle<float> box;   // the text's own extent, centred on its place on the dial
};

// Every mark's label where it fits beside the last one printed; the last mark always
// prints, making room by leaving out the ones before it.
template <size_t N>
std::vector<ScaleLabel> placeLabels (const std::array<ScaleMark, N>& marks, const Dial& dial, const juce::Font& font,
                                     float s, bool isGainReduction)
{
    const auto gap = std::max (1.0f, 2.0f * s);
    std::vector<ScaleLabel> all;
    for (const auto& m : marks)
    {
        const auto p = isGainReduction ? dial.at (m.fraction, 1.12f, 1.09f).translated (0.0f, 1.0f * s)
                                       : dial.at (m.fraction, 1.1f, 1.08f);
        const auto width = font.getStringWidthFloat (m.label);
        all.push_back ({ &m, juce::Rectangle<float> (width, font.getHeight()).withCentre (p) });
    }

    const auto collide = [gap] (const ScaleLabel& a, const ScaleLabel& b) { return a.box.expanded (gap, 0.0f).intersects (b.box); };

    std::vector<ScaleLabel> shown;
    for (const auto& label : all)
    {
        if (shown.empty() || ! collide (shown.back(), label))
            shown.push_back (label);
    }

    if (shown.back().mark != all.back().mark)
    {
        while (shown.size() > 1 && collide (shown.back(), all.back()))
            shown.pop_back();
        shown.push_back (all.back());
    }
    return shown;
}

// Centred on its box, with room to spare so that no glyph is cut off.
void drawLabel (juce::Graphics& g, const ScaleLabel& label)
{
    g.drawText (label.mark->label, label.box.withSizeKeepingCentre (label.box.getWidth() * 4.0f, label.box.getHeight()),
                juce::Justification::centred, false);
}

struct TickStyle
{
    float majorFrom, majorTo, majorThickness;
    float minorFrom, minorTo, minorThickness;
};

// Major ticks at every mark, minor ticks at the inner subdivisions of each segment
// (eight parts in the first segment, four in the others).
template <size_t N, typename ColourFor>
void drawTicks (juce::Graphics& g, const Dial& dial, const std::array<ScaleMark, N>& marks, const TickStyle& t,
                float s, ColourFor colourForSegment)
{
    for (size_t i = 0; i + 1 < N; ++i)
    {
        g.setColour (colourForSegment (marks[i]));
        dial.tick (g, marks[i].fraction, t.majorFrom, t.majorTo, t.majorThickness * s);

        const int parts = i == 0 ? 8 : 4;
        const auto step = (marks[i + 1].fraction - marks[i].fraction) / (float) parts;
        for (int p = 1; p < parts; ++p)
            dial.tick (g, marks[i].fraction + step * (float) p, t.minorFrom, t.minorTo, t.minorThickness * s);
    }

    g.setColour (colourForSegment (marks.back()));
    dial.tick (g, marks.back().fraction, t.majorFrom, t.majorTo, t.majorThickness * s);
}

void drawLevelScale (juce::Graphics& g, const Dial& dial, juce::Rectangle<float> f, float s, bool lit)
{
    const auto tickColour = [lit] (const ScaleMark& m) -> juce::Colour
    {
        return ! lit ? colours::unlitTick : m.db >= redZoneFromDb ? colours::redZoneTick : colours::tick;
    };
    drawTicks (g, dial, levelMarks, { 0.84f, 1.0f, 1.05f, 0.91f, 0.965f, 0.65f }, s, tickColour);

    const auto font = levelLabelFont (f);
    g.setFont (font);
    for (const auto& label : placeLabels (levelMarks, dial, font, s, false))
    {
        g.setColour (! lit                            ? colours::unlitLabel
                     : label.mark->db >= redZoneFromDb ? colours::redZoneLabel
                                                       : colours::scaleLabel);
        drawLabel (g, label);
    }
}

void drawGainReductionScale (juce::Graphics& g, const Dial& dial, float s, bool lit)
{
    const auto tickColour = [lit] (const ScaleMark&) -> juce::Colour
    {
        return lit ? colours::gainReductionTick : colours::unlitTick;
    };
    drawTicks (g, dial, gainReductionMarks, { 0.84f, 1.0f, 1.0f, 0.91f, 1.0f, 0.62f }, s, tickColour);

    const auto font = gainReductionLabelFont (s);
    g.setFont (font);
    g.setColour (lit ? colours::scaleLabel : colours::unlitLabel);
    for (const auto& label : placeLabels (gainReductionMarks, dial, font, s, true))
        drawLabel (g, label);
}

void drawCaptions (juce::Graphics& g, juce::Rectangle<float> f, float s, const VeltraneVuMeter::Reading& r)
{
    const auto x = f.getX(), y = f.getY(), w = f.getWidth(), h = f.getHeight();
    g.setColour (r.lit ? colours::caption : colours::unlitCaption);

    g.setFont (boldFont (r.isGainReduction ? 23.0f * s : 0.14f * h));
    g.drawText ("VU", juce::Rectangle<float> (x, y + 0.55f * h, w, 0.15f * h), juce::Justification::centred, false);

    if (! r.isGainReduction)
    {
        g.setFont (boldFont (0.11f * h));
        g.drawText (r.channel == 0 ? "L" : "R", juce::Rectangle<float> (x, y + 0.71f * h, w, 0.13f * h),
                    juce::Justification::centred, false);
    }
}

// Glass over the face: the shade ends above the highest needle tip, so it can lie under the needles.
void drawGlass (juce::Graphics& g, juce::Rectangle<float> f, float s)
{
    const juce::Colour glass = colours::glassShade;
    fillFace (g, f, s, juce::ColourGradient::vertical (glass, f.getY(), clear (glass), f.getY() + 0.24f * f.getHeight()));
    g.setColour (colours::glassGlint);
    g.drawLine (f.getX() + 14.0f * s, f.getY() + 3.0f * s, f.getRight() - 14.0f * s, f.getY() + 3.0f * s, 1.5f * s);
}

void drawStaticLayers (juce::Graphics& g, juce::Rectangle<float> area, float s, const VeltraneVuMeter::Reading& r)
{
    drawBody (g, area, s);

    const auto face = area.reduced (4.0f * s);
    drawFace (g, face, s);
    drawBacklight (g, face, s, r.lit);
    drawGlassEdge (g, face, s);

    const Dial dial (face);
    if (r.isGainReduction)
        drawGainReductionScale (g, dial, s, r.lit);
    else
        drawLevelScale (g, dial, face, s, r.lit);

    // Printed on the face, so under the needle.
    drawCaptions (g, face, s, r);

    if (r.lit)
        drawGlass (g, face, s);
}

void drawNeedlesOn (juce::Graphics& g, const Dial& dial, float s, const VeltraneVuMeter::Reading& r)
{
    const auto c = dial.centre;
    const auto tip = [&dial] (float fraction) { return dial.at (fraction, 0.91f); };
    const auto cap = [c] (float diameter) { return juce::Rectangle<float> (diameter, diameter).withCentre (c); };
    const auto needles = VeltraneVuMeter::needles (r);

    if (! r.isGainReduction)
    {
        g.setColour (colours::peakNeedle);
        g.drawLine ({ c, tip (needles.peak) }, 2.0f * s);
        g.setColour (colours::peakNeedleCap);
        g.fillEllipse (cap (6.2f * s));
    }

    const juce::Point<float> shadowOffset (1.2f * s, 1.3f * s);
    g.setColour (colours::needleShadow);
    g.drawLine ({ c + shadowOffset, tip (needles.level) + shadowOffset }, 2.1f * s);

    g.setColour (colours::needle);
    g.drawLine ({ c, tip (needles.level) }, 1.35f * s);
    g.fillEllipse (cap (6.2f * s));
    g.setColour (colours::needleCapCentre);
    g.fillEllipse (cap (2.0f * s));
}
} // namespace

VeltraneVuMeter::Needles VeltraneVuMeter::needles (const Reading& r) noexcept
{
    Needles n;
    if (r.isGainReduction)
    {
        // No reading at all rests where no reduction does.
        n.level = scaleFraction (gainReductionMarks, std::isnan (r.levelDb) ? 0.0f : r.levelDb);
        return n;
    }
    n.level = scaleFraction (levelMarks, r.levelDb + sinePeakToRmsDb - r.referenceOffsetDb);
    n.peak = scaleFraction (levelMarks, r.peakHoldDb - r.referenceOffsetDb);
    return n;
}

bool VeltraneVuMeter::looksSame (const Reading& a, const Reading& b) noexcept
{
    return a.isGainReduction == b.isGainReduction && a.channel == b.channel && a.lit == b.lit
           && (! a.lit || needles (a) == needles (b));
}

float VeltraneVuMeter::referenceOffsetDb (float referenceChoice) noexcept
{
    const auto index = std::isfinite (referenceChoice) ? juce::jlimit (0, 4, juce::roundToInt (referenceChoice)) : 0;
    return -6.0f * (float) index;
}

VeltraneVuMeter::Reading VeltraneVuMeter::levelMeter (int channel, float vuLevelDb, float peakHoldDb,
                                                      float referenceChoice, float enabled) noexcept
{
    Reading r;
    r.channel = channel;
    r.lit = enabled >= 0.5f;
    r.levelDb = vuLevelDb;
    r.peakHoldDb = peakHoldDb;
    r.referenceOffsetDb = referenceOffsetDb (referenceChoice);
    return r;
}

VeltraneVuMeter::Reading VeltraneVuMeter::gainReductionMeter (float gainReductionDb, float enabled, float bypassed,
                                                              float mix, float threshold) noexcept
{
    Reading r;
    r.isGainReduction = true;
    VeltraneCompressorSwitches switches;
    switches.enabled = enabled;
    switches.bypassed = bypassed;
    switches.mix = mix;
    switches.threshold = threshold;
    r.lit = switches.lit();
    r.levelDb = gainReductionDb;
    return r;
}

std::vector<juce::Rectangle<float>> VeltraneVuMeter::scaleLabelBoxes (juce::Rectangle<float> area, float s,
                                                                     bool isGainReduction)
{
    const auto face = area.reduced (4.0f * s);
    const Dial dial (face);
    const auto labels = isGainReduction ? placeLabels (gainReductionMarks, dial, gainReductionLabelFont (s), s, true)
                                        : placeLabels (levelMarks, dial, levelLabelFont (face), s, false);
    std::vector<juce::Rectangle<float>> boxes;
    for (const auto& l : labels)
        boxes.push_back (l.box);
    return boxes;
}

void VeltraneVuMeter::drawVU (juce::Graphics& g, juce::Rectangle<float> area, float s, const Reading& r)
{
    drawBody (g, area, s, r);
    drawNeedles (g, area, s, r);
}

float VeltraneVuMeter::bodyReach (float s) noexcept
{
    return (7.0f + 31.0f + 11.0f) * s + 2.0f;
}

void VeltraneVuMeter::drawBody (juce::Graphics& g, juce::Rectangle<float> area, float s, const Reading& r)
{
    if (! (area.getWidth() > 0.0f && area.getHeight() > 0.0f))
        return;

    // One picture per caption and lit state.
    const int layer = 10 + (r.isGainReduction ? 2 : juce::jlimit (0, 1, r.channel)) * 2 + (r.lit ? 1 : 0);
    VeltraneMeterLayerCache::draw (g, layer, area, bodyReach (s), s,
                                   [&] (juce::Graphics& picture) { drawStaticLayers (picture, area, s, r); });
}

void VeltraneVuMeter::drawNeedles (juce::Graphics& g, juce::Rectangle<float> area, float s, const Reading& r)
{
    if (! (r.lit && area.getWidth() > 0.0f && area.getHeight() > 0.0f))
        return;

    // The needles lie within the meter; a clip cut down to it spares the framework intersecting
    // each stroke with the whole repaint area.
    juce::Graphics::ScopedSaveState state (g);
    if (g.reduceClipRegion (area.getSmallestIntegerContainer()))
        drawNeedlesOn (g, Dial (area.reduced (4.0f * s)), s, r);
}
