#include "VeltraneDigitalMeter.h"

#include "VeltraneJuceCompat.h"

namespace
{
constexpr int lastSegment = VeltraneDigitalMeter::numSegments - 1;
constexpr float bottomDb = -60.0f;
constexpr float rangeDb = 66.0f;            // -60 .. +6
constexpr float noHoldAtOrBelowDb = -59.9f;

const juce::Colour disabledSegment (0x9E363638);
const juce::Colour disabledText (0xFF686A6D);

struct SegmentColours
{
    juce::Colour lit, unlit, hold;
};

// Red from 0 dB up, amber from -18 dB, green below.
SegmentColours coloursForLevel (float db)
{
    if (db >= 0.0f)
        return { juce::Colour (0xFFEC2B1C), juce::Colour (0x2EEC2B1C), juce::Colour (0xFFFF5448) };
    if (db >= -18.0f)
        return { juce::Colour (0xFFFF9B16), juce::Colour (0x29FF9B16), juce::Colour (0xFFFFBF62) };
    return { juce::Colour (0xFF73C94C), juce::Colour (0x2473C94C), juce::Colour (0xFFA2E77A) };
}

float segmentLevelDb (int index)
{
    return (float) index / (float) lastSegment * rangeDb + bottomDb;
}

// Position of a level on the bar, 0 at -60 dB and 1 at +6 dB; NaN reads as the bottom.
float barFraction (float db)
{
    const auto fraction = (db - bottomDb) / rangeDb;
    return fraction > 0.0f ? juce::jmin (1.0f, fraction) : 0.0f;
}

int litSegmentCount (float blockPeakDb)
{
    return juce::roundToInt (barFraction (blockPeakDb) * (float) VeltraneDigitalMeter::numSegments);
}

// The held segment, or -1 when the hold is at the floor.
int holdSegment (float peakHoldDb)
{
    if (! (peakHoldDb > noHoldAtOrBelowDb))
        return -1;
    return juce::jlimit (0, lastSegment, juce::roundToInt (barFraction (peakHoldDb) * (float) lastSegment));
}

juce::Font boldFont (float height)
{
    return juce::FontOptions (juce::jmax (0.0f, height)).withStyle ("Bold");
}

// One LED column: 56 segments from bottom to top with equal gaps between them.
struct Column
{
    Column (float columnX, float columnWidth, float top, float bottom, float s)
        : x (columnX), width (columnWidth), bottomY (bottom), gap (2.3f * s),
          segmentHeight ((bottom - top - (float) lastSegment * gap) / (float) VeltraneDigitalMeter::numSegments)
    {
    }

    juce::Rectangle<float> segment (int index) const
    {
        const auto pitch = gap + segmentHeight;
        return { x, bottomY - (float) (index + 1) * pitch + gap, width, segmentHeight };
    }

    float x, width, bottomY, gap, segmentHeight;
};

void drawColumn (juce::Graphics& g, const Column& column, float s, bool enabled, float blockPeakDb, float peakHoldDb)
{
    const auto lit = enabled ? litSegmentCount (blockPeakDb) : 0;

    for (int i = 0; i < VeltraneDigitalMeter::numSegments; ++i)
    {
        const auto r = column.segment (i);
        const auto colours = coloursForLevel (segmentLevelDb (i));

        if (i < lit)
        {
            g.setColour (colours.lit.withAlpha ((juce::uint8) 0x33));
            g.fillRoundedRectangle (r.expanded (2.0f * s, 1.0f * s), 2.0f * s);
            g.setColour (colours.lit);
        }
        else
        {
            g.setColour (enabled ? colours.unlit : disabledSegment);
        }
        g.fillRoundedRectangle (r, 1.4f * s);
    }

    const auto hold = enabled ? holdSegment (peakHoldDb) : -1;
    if (hold >= 0)
    {
        g.setColour (coloursForLevel (segmentLevelDb (hold)).hold);
        g.fillRoundedRectangle (column.segment (hold).expanded (1.0f * s), 1.5f * s);
    }
}

struct ScaleLabel
{
    int db;
    const char* text;
    juce::uint32 colour;
};

constexpr std::array<ScaleLabel, 15> scaleLabels { {
    { 6, "+6", 0xFFE83122 },    { 3, "+3", 0xFFE83122 },    { 0, "0", 0xFFE5ED58 },     { -3, "-3", 0xFFE5ED58 },
    { -6, "-6", 0xFFE5ED58 },   { -9, "-9", 0xFF7DCE58 },   { -12, "-12", 0xFF7DCE58 }, { -15, "-15", 0xFF7DCE58 },
    { -18, "-18", 0xFF7DCE58 }, { -24, "-24", 0xFF7DCE58 }, { -30, "-30", 0xFF7DCE58 }, { -36, "-36", 0xFF7DCE58 },
    { -42, "-42", 0xFF7DCE58 }, { -48, "-48", 0xFF7DCE58 }, { -60, "-60", 0xFF7DCE58 },
} };
} // namespace

void VeltraneDigitalMeter::drawStereoDigitalMeter (juce::Graphics& g, juce::Rectangle<float> a, float s,
                                                   const Reading& r)
{
    if (! (a.getWidth() > 0.0f && a.getHeight() > 0.0f))
        return;

    const auto top = a.getY() + 62.0f * s;
    const auto bottom = a.getBottom() - 27.0f * s;
    const auto span = bottom - top;
    const auto columnWidth = 0.18f * a.getWidth();
    const std::array<Column, 2> columns { { { a.getX() + 0.15f * a.getWidth(), columnWidth, top, bottom, s },
                                            { a.getX() + 0.7f * a.getWidth(), columnWidth, top, bottom, s } } };

    for (size_t ch = 0; ch < columns.size(); ++ch)
        drawColumn (g, columns[ch], s, r.enabled, r.blockPeakDb[ch], r.peakHoldDb[ch]);

    g.setFont (boldFont (20.0f * s));
    g.setColour (r.enabled ? juce::Colour (0xFFF1EEE8) : juce::Colour (0xFF707276));
    for (size_t ch = 0; ch < columns.size(); ++ch)
        g.drawText (ch == 0 ? "L" : "R",
                    juce::Rectangle<float> (columns[ch].x - 4.0f * s, a.getY() + 22.0f * s,
                                            columns[ch].width + 8.0f * s, 23.0f * s),
                    juce::Justification::centred, false);

    g.setFont (boldFont (15.5f * s));
    const auto labelX = a.getX() + 0.375f * a.getWidth();
    const auto labelWidth = 0.25f * a.getWidth();
    for (const auto& label : scaleLabels)
    {
        g.setColour (r.enabled ? juce::Colour (label.colour) : disabledText);
        const auto y = top + (6.0f - (float) label.db) / rangeDb * span - 9.0f * s;
        g.drawText (label.text, juce::Rectangle<float> (labelX, y, labelWidth, 18.0f * s), juce::Justification::centred,
                    false);
    }
}
