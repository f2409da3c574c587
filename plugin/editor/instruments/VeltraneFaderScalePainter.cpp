#include "editor/instruments/VeltraneFaderScalePainter.h"

#include "VeltraneJuceGraphicsCompat.h"
#include "lookandfeel/VeltranePalette.h"
#include "processor/parameters/VeltraneFaderScale.h"

#include <array>

namespace
{
constexpr std::array<float, 8> minorMarksDb { 9.0f, 3.0f, -2.5f, -7.5f, -15.0f, -25.0f, -35.0f, -45.0f };
constexpr float silenceDb = -95.0f;

namespace colours = veltrane::palette::faderScale;

// The bottom mark: a lying eight around (cx, y), two loops of cubic curves.
void drawInfinity (juce::Graphics& g, float cx, float y, float s)
{
    const float a = 6.0f * s, b = 4.2f * s;

    juce::Path p;
    p.startNewSubPath (cx, y);
    p.cubicTo (cx - 0.45f * a, y - 1.35f * b, cx - 1.35f * a, y - 1.25f * b, cx - 1.35f * a, y);
    p.cubicTo (cx - 1.35f * a, y + 1.25f * b, cx - 0.45f * a, y + 1.35f * b, cx, y);
    p.cubicTo (cx + 0.45f * a, y - 1.35f * b, cx + 1.35f * a, y - 1.25f * b, cx + 1.35f * a, y);
    p.cubicTo (cx + 1.35f * a, y + 1.25f * b, cx + 0.45f * a, y + 1.35f * b, cx, y);

    g.setColour (colours::infinityMark);
    g.strokePath (p, juce::PathStrokeType (1.6f * s, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}
} // namespace

float VeltraneFaderScalePainter::markY (juce::Rectangle<float> area, float s, float db) noexcept
{
    const float top = area.getY() + 24.0f * s;
    const float span = (area.getBottom() - 24.0f * s) - top;
    const float proportion = 1.0f - VeltraneFaderScale::dbToNormalised (db);
    return top + proportion * span;
}

juce::String VeltraneFaderScalePainter::markLabel (float db)
{
    const auto whole = juce::roundToInt (db);
    return whole > 0 ? "+" + juce::String (whole) : juce::String (whole);
}

void VeltraneFaderScalePainter::drawFaderScale (juce::Graphics& g, juce::Rectangle<float> area, float s)
{
    if (area.getWidth() <= 0.0f || area.getHeight() <= 0.0f)
        return;

    // Ticks are exactly one pixel high at every scale, on whole pixel rows.
    const auto tick = [&] (float db, float length)
    {
        g.fillRect (juce::Rectangle<float> (area.getX(), std::round (markY (area, s, db)), length, 1.0f));
    };

    g.setColour (colours::minorMark);
    for (auto db : minorMarksDb)
        tick (db, 7.0f * s);

    g.setFont (juce::FontOptions (17.0f * s));

    for (auto db : VeltraneFaderScale::markDb)
    {
        const bool unity = juce::exactlyEqual (db, 0.0f);
        const auto y = markY (area, s, db);

        g.setColour (unity ? colours::unityMark : colours::majorMark);
        tick (db, (unity ? 20.0f : 12.0f) * s);

        if (db <= silenceDb)
            drawInfinity (g, area.getX() + 35.0f * s, y, s);
        else
            g.drawText (markLabel (db),
                        juce::Rectangle<float> (area.getX() + 25.0f * s, y - 9.0f * s, area.getWidth() - 26.0f * s, 18.0f * s),
                        juce::Justification::centredLeft, true);
    }
}
