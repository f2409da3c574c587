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

void VeltraneAudioProcessorEditor::paintStillInstruments (juce::Graphics& g, StillLayers layers)
{
    const auto s = uiScale;
    const auto& d = shown;
    if (! d.analyticsView)
    {
        for (size_t i = 0; i < vuRects.size(); ++i)
            VeltraneVuMeter::drawBody (g, vuRects[i].toFloat(), s, d.levelMeters[i]);
        for (size_t i = 0; i < 2; ++i)
            VeltraneVuMeter::drawBody (g, gainReductionRects[i].toFloat(), s, d.gainReductionMeters[i]);
    }

    for (size_t side = 0; side < 2; ++side)
        VeltraneDigitalMeter::drawBody (g, digitalMeterRects[side].toFloat(), s, d.digitalMeters[side].enabled,
                                        layers.litDigitalMeters);

    for (const auto& r : faderScaleRects)
        VeltraneFaderScalePainter::drawFaderScale (g, r.toFloat(), s);

    for (const auto& [knob, isHighPass] : { std::pair<const juce::Slider*, bool> { &inputHighPassKnob, true },
                                            { &outputHighPassKnob, true }, { &inputLowPassKnob, false },
                                            { &outputLowPassKnob, false } })
    {
        VeltraneDialRings::drawFilterRing (g, knob->getBounds(), s, isHighPass);
        VeltraneDialRings::drawFilterCaption (g, knob->getBounds(), s, isHighPass);
    }
    VeltraneDialRings::drawSidechainCaptions (g, s);
    VeltraneDialRings::drawDriveRing (g, driveKnob.getBounds(), s);
    VeltraneDialRings::drawMixRing (g, mixKnob.getBounds(), s);

    if (layers.compressorPanels)
        for (size_t i = 0; i < 2; ++i)
            pictures.compressorPanels->draw (g, (int) i, layout::scaledFloat (layout::compressorPanels[i], s), s,
                                             seriesThemeIndex, d.compressorPanels[i]);
}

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
            VeltraneVuMeter::drawNeedles (g, vuRects[i].toFloat(), s, d.levelMeters[i]);
        for (size_t i = 0; i < 2; ++i)
            VeltraneVuMeter::drawNeedles (g, gainReductionRects[i].toFloat(), s, d.gainReductionMeters[i]);
    }

    for (size_t side = 0; side < 2; ++side)
        VeltraneDigitalMeter::drawSegmentTops (g, digitalMeterRects[side].toFloat(), s, d.digitalMeters[side]);
}
