// The meters, analytics views, scales, rings and compressor panels, painted from the display
// state of the last update.

#include "editor/shell/VeltraneAudioProcessorEditor.h"

#include "editor/instruments/VeltraneCompressorAnalytics.h"
#include "editor/instruments/VeltraneCompressorPanelCache.h"
#include "editor/instruments/VeltraneDialRings.h"
#include "editor/instruments/VeltraneDigitalMeter.h"
#include "editor/shell/VeltraneEditorLayout.h"
#include "editor/instruments/VeltraneFaderScalePainter.h"
#include "editor/instruments/VeltraneSpectrumDisplay.h"
#include "editor/instruments/VeltraneVuMeter.h"

namespace
{
namespace layout = VeltraneEditorLayout;
} // namespace

void VeltraneAudioProcessorEditor::paintInstruments (juce::Graphics& g)
{
    const auto s = uiScale;
    const auto& d = shown;
    if (d.analyticsView)
    {
        for (size_t side = 0; side < 2; ++side)
            VeltraneSpectrumDisplay::draw (g, layout::scaledFloat (side == 0 ? layout::inputSpectrum : layout::outputSpectrum, s),
                                           s, d.spectra[side], d.spectrumFilters[side]);
        for (size_t i = 0; i < 2; ++i)
            VeltraneCompressorAnalytics::draw (g, compressorAnalyticsRects[i].toFloat(), s, (int) i, d.compressors[i],
                                               d.histories[i]);
    }
    else
    {
        for (size_t i = 0; i < vuRects.size(); ++i)
            VeltraneVuMeter::drawVU (g, vuRects[i].toFloat(), s, d.levelMeters[i]);
        for (size_t i = 0; i < 2; ++i)
            VeltraneVuMeter::drawVU (g, gainReductionRects[i].toFloat(), s, d.gainReductionMeters[i]);
    }

    for (size_t side = 0; side < 2; ++side)
        VeltraneDigitalMeter::drawStereoDigitalMeter (g, digitalMeterRects[side].toFloat(), s, d.digitalMeters[side]);

    // The scales, rings, captions and panels do not move with the signal: skip those whose
    // generous reach misses the clip, as a display tick's repaint areas mostly do, and draw
    // the others with the clip cut down to that reach, so that their many small shapes are
    // not each intersected with every repaint area.
    const auto within = [&g, s] (juce::Rectangle<int> area, float margin, auto&& draw)
    {
        const auto reach = area.expanded (juce::roundToInt (margin * s));
        if (! g.clipRegionIntersects (reach))
            return;
        juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (reach);
        draw();
    };
    for (const auto& r : faderScaleRects)
        within (r, 60.0f, [&] { VeltraneFaderScalePainter::drawFaderScale (g, r.toFloat(), s); });

    const std::pair<const juce::Slider*, bool> filterKnobs[] { { &inputHighPassKnob, true }, { &outputHighPassKnob, true },
                                                              { &inputLowPassKnob, false }, { &outputLowPassKnob, false } };
    for (const auto& [knob, isHighPass] : filterKnobs)
    {
        within (knob->getBounds(), 130.0f, [&, k = knob, hp = isHighPass]
        {
            VeltraneDialRings::drawFilterRing (g, k->getBounds(), s, hp);
            VeltraneDialRings::drawFilterCaption (g, k->getBounds(), s, hp);
        });
    }
    VeltraneDialRings::drawSidechainCaptions (g, s);
    within (driveKnob.getBounds(), 130.0f, [&] { VeltraneDialRings::drawDriveRing (g, driveKnob.getBounds(), s); });
    within (mixKnob.getBounds(), 130.0f, [&] { VeltraneDialRings::drawMixRing (g, mixKnob.getBounds(), s); });

    for (size_t i = 0; i < 2; ++i)
    {
        const auto panel = layout::scaledFloat (layout::compressorPanels[i], s);
        within (panel.getSmallestIntegerContainer(), 40.0f, [&]
        {
            pictures.compressorPanels->draw (g, (int) i, panel, s, seriesThemeIndex, d.compressorPanels[i]);
        });
    }
}
