#include "editor/instruments/VeltraneCompressorAnalytics.h"

#include "VeltraneJuceGraphicsCompat.h"
#include "editor/shell/VeltraneEditorFonts.h"
#include "lookandfeel/VeltranePalette.h"
#include "lookandfeel/VeltraneShadows.h"
#include "processor/dsp/dynamics/VeltraneCompressor.h"
#include "processor/exchange/VeltranePublishedValues.h"

#include <algorithm>
#include <cmath>

namespace
{
static_assert (VeltraneCompressorAnalytics::historyLength == VeltranePublishedValues::historyLength);

constexpr float traceFloorDb = 0.25f;

namespace colours = veltrane::palette::analytics;

float amplitudeToDb (float amplitude)
{
    // max with the floor first, so that NaN becomes the floor
    return 20.0f * std::log10 (std::max (1.0e-8f, amplitude));
}

void drawFrame (juce::Graphics& g, juce::Rectangle<float> a, float s)
{
    veltrane::drawSoftShadow (g, a, 7.0f * s, juce::roundToInt (9.0f * s), { 0, 3 }, colours::shadow);
    g.setGradientFill (juce::ColourGradient::vertical (colours::top, a.getY(), colours::bottom, a.getBottom()));
    g.fillRoundedRectangle (a, 7.0f * s);
    g.setColour (colours::outline);
    g.drawRoundedRectangle (a, 7.0f * s, 1.0f * s);
}
juce::Font scaleFont (float s)
{
    return VeltraneEditorFonts::boldFont (std::max (8.0f, 10.0f * s));
}

// Level ticks with their dB at the left, the unit over the top one, and time divisions
// along the baseline with their length written once at the right. The ticks stand clear
// of the widest number at every size (the font has a floor, the spacing does not).
void drawScales (juce::Graphics& g, float x0, float pw, float yB, float ph, float s)
{
    const auto font = scaleFont (s);
    g.setFont (font);

    float widest = 0.0f;
    for (const auto db : VeltraneCompressorAnalytics::scaleDb)
        widest = std::max (widest, veltrane::stringWidth (font, juce::String (juce::roundToInt (db))));

    const auto tickX = x0 + std::max (22.0f * s, std::ceil (widest) + std::max (2.0f, 3.0f * s));
    for (const auto db : VeltraneCompressorAnalytics::scaleDb)
    {
        const auto y = VeltraneCompressorAnalytics::levelY (db, yB, ph);
        g.setColour (colours::scaleTick);
        g.fillRect (juce::Rectangle<float> (tickX, (float) juce::roundToInt (y), 6.0f * s, 1.0f));
        g.setColour (colours::scaleText);
        g.drawText (juce::String (juce::roundToInt (db)), juce::Rectangle<float> (x0, y - 0.5f * font.getHeight(), tickX - x0, font.getHeight()),
                    juce::Justification::centredLeft, false);
    }

    const auto topY = VeltraneCompressorAnalytics::levelY (VeltraneCompressorAnalytics::scaleDb[0], yB, ph);
    g.drawText ("dB", juce::Rectangle<float> (x0, topY - 1.6f * font.getHeight(), tickX - x0, font.getHeight()),
                juce::Justification::centredLeft, false);

    constexpr auto divisions = VeltraneCompressorAnalytics::shownEntries / VeltraneCompressorAnalytics::entriesPerDivision;
    g.setColour (colours::scaleTick);
    for (int d = 0; d <= divisions; ++d)
    {
        const auto x = x0 + pw * (float) d / (float) divisions;
        g.fillRect (juce::Rectangle<float> ((float) juce::roundToInt (x) - (d == divisions ? 1.0f : 0.0f), yB - 4.0f * s, 1.0f, 4.0f * s));
    }
    g.setColour (colours::scaleText);
    g.drawText (juce::String (VeltraneCompressorAnalytics::entriesPerDivision) + " ms/div",
                juce::Rectangle<float> (x0, yB - 5.0f * s - font.getHeight(), pw - 4.0f * s, font.getHeight()),
                juce::Justification::centredRight, false);
}
} // namespace

VeltraneCompressorAnalytics::History VeltraneCompressorAnalytics::readHistory (const VeltranePublishedValues& p, int index)
{
    const auto c = (size_t) juce::jlimit (0, 1, index);
    History h;
    h.writePos = p.compressorHistoryWritePos[c].load (std::memory_order_acquire);

    for (size_t e = 0; e < (size_t) historyLength; ++e)
    {
        h.level[e] = p.compressorLevelHistory[c][e].load (std::memory_order_relaxed);
        h.reduction[e] = p.compressorGainReductionHistory[c][e].load (std::memory_order_relaxed);
    }
    // The meters stand still while the analytics view shows; the newest history entry is now.
    const auto newest = (size_t) ((h.writePos % historyLength + historyLength - 1) % historyLength);
    h.currentReductionDb = -std::max (0.0f, h.reduction[newest]);
    return h;
}

int VeltraneCompressorAnalytics::entryIndex (int compressorIndex, int writePos, int j) noexcept
{
    const int offset = compressorIndex == 0 ? 0 : -shownEntries;
    const int e = (writePos % historyLength + offset + j) % historyLength;
    return e < 0 ? e + historyLength : e;
}

float VeltraneCompressorAnalytics::levelY (float levelDb, float baselineY, float plotHeight) noexcept
{
    const auto share = juce::jlimit (0.0f, 1.0f, (std::max (levelDb, -48.0f) + 48.0f) / 54.0f);
    return baselineY - 0.86f * plotHeight * share;
}

void VeltraneCompressorAnalytics::draw (juce::Graphics& g, juce::Rectangle<float> a, float s, int compressorIndex,
                                        const VeltraneCompressorSwitches& switches, const History& history)
{
    if (a.isEmpty())
        return;

    drawFrame (g, a, s);
    if (! switches.chainRunning())
        return;

    juce::Graphics::ScopedSaveState state (g);
    g.reduceClipRegion (a.reduced (4.0f * s).toNearestInt());

    const auto x0 = a.getX() + 8.0f * s;
    const auto pw = std::max (a.getWidth() - 16.0f * s, 0.0f);
    const auto y0 = a.getY() + 8.0f * s;
    const auto ph = std::max (a.getHeight() - 16.0f * s, 0.0f);
    const auto yb = y0 + ph;
    const auto yB = yb - 3.0f * s;

    g.setColour (colours::baseline);
    g.fillRect (juce::Rectangle<float> (x0, (float) juce::roundToInt (yB), pw, 1.0f));

    const auto xAt = [&] (int j) { return x0 + pw * (float) j / (float) (shownEntries - 1); };
    const auto entry = [&] (int j) { return (size_t) entryIndex (compressorIndex, history.writePos, j); };

    juce::Path level;
    level.startNewSubPath (x0, yB);
    for (int j = 0; j < shownEntries; ++j)
        level.lineTo (xAt (j), levelY (amplitudeToDb (history.level[entry (j)]), yB, ph));
    level.lineTo (x0 + pw, yB);
    level.closeSubPath();

    const bool lit = switches.lit();
    g.setColour (lit ? colours::levelLit : colours::levelDim);
    g.fillPath (level);

    drawScales (g, x0, pw, yB, ph, s);

    if (! lit)
        return;

    // Each curtain hangs from the threshold by the reduction on the level scale: its foot
    // marks threshold minus reduction.
    const auto thresholdDb = VeltraneCompressor::thresholdDb (switches.threshold);
    const auto yT = levelY (thresholdDb, yB, ph);
    juce::Path curtains;
    bool inRun = false;
    for (int j = 0; j < shownEntries; ++j)
    {
        const auto reduction = history.reduction[entry (j)];
        if (! (reduction > traceFloorDb))
        {
            inRun = false;
            continue;
        }

        const auto x = xAt (j);
        if (! inRun)
            curtains.startNewSubPath (x, yT);
        inRun = true;
        curtains.lineTo (x, levelY (thresholdDb - reduction, yB, ph));
    }

    g.setColour (colours::reductionTrace);
    g.strokePath (curtains, juce::PathStrokeType (1.9f * s, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));

    g.setColour (colours::reductionText);
    g.setFont (scaleFont (s).withHeight (std::max (11.0f, 15.0f * s)));
    g.drawText (reductionText (history.currentReductionDb),
                juce::Rectangle<float> (x0, y0, pw - 4.0f * s, std::max (11.0f, 15.0f * s) + 2.0f), juce::Justification::topRight, false);
}

juce::String VeltraneCompressorAnalytics::reductionText (float reductionDb)
{
    const auto tenths = juce::roundToInt (std::min (reductionDb, 0.0f) * 10.0f);
    return "GR " + juce::String ((double) tenths / 10.0, 1) + " dB";
}
