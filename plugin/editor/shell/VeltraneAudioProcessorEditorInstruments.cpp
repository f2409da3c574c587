// The meters, analytics views, scales, rings and compressor panels, fed from the parameter
// tree and the processor's published values.

#include "editor/shell/VeltraneAudioProcessorEditor.h"

#include "editor/instruments/VeltraneCompressorAnalytics.h"
#include "editor/instruments/VeltraneCompressorPanelCache.h"
#include "editor/instruments/VeltraneDialRings.h"
#include "editor/instruments/VeltraneDigitalMeter.h"
#include "editor/shell/VeltraneEditorLayout.h"
#include "editor/instruments/VeltraneFaderScalePainter.h"
#include "editor/instruments/VeltraneSpectrumDisplay.h"
#include "editor/instruments/VeltraneVuMeter.h"
#include "processor/VeltraneParameterIds.h"

namespace
{
namespace ids = VeltraneParameterIds;
namespace layout = VeltraneEditorLayout;
constexpr auto acquire = std::memory_order_acquire;
} // namespace

void VeltraneAudioProcessorEditor::paintInstruments (juce::Graphics& g)
{
    const auto s = uiScale;
    if (analyticsView)
    {
        drawSpectrumAnalytics (g, layout::scaledFloat (layout::inputSpectrum, s), false);
        for (int i = 0; i < 2; ++i)
            drawCompressorAnalytics (g, i, compressorAnalyticsRects[(size_t) i].toFloat());
        drawSpectrumAnalytics (g, layout::scaledFloat (layout::outputSpectrum, s), true);
    }
    else
    {
        drawVU (g, vuRects[0].toFloat(), false, 0, false);
        drawVU (g, vuRects[2].toFloat(), true, 0, false);
        drawVU (g, vuRects[1].toFloat(), false, 1, false);
        drawVU (g, vuRects[3].toFloat(), true, 1, false);
        drawVU (g, gainReductionRects[0].toFloat(), false, 0, true);
        drawVU (g, gainReductionRects[1].toFloat(), false, 1, true);
    }

    drawStereoDigitalMeter (g, digitalMeterRects[0].toFloat(), false);
    drawStereoDigitalMeter (g, digitalMeterRects[1].toFloat(), true);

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
        within (r, 60.0f, [&] { drawFaderScale (g, r.toFloat()); });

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

    for (int i = 0; i < 2; ++i)
    {
        const auto panel = layout::scaledFloat (layout::compressorPanels[(size_t) i], s);
        within (panel.getSmallestIntegerContainer(), 40.0f, [&] { drawCompressorPanel (g, i, panel); });
    }
}

void VeltraneAudioProcessorEditor::drawVU (juce::Graphics& g, juce::Rectangle<float> area, bool isOutput, int channel,
                                           bool isGainReduction)
{
    const auto enabled = parameterValue (ids::enabled);
    if (isGainReduction)
    {
        const bool isA = channel == 0;
        VeltraneVuMeter::drawVU (g, area, uiScale,
                                 VeltraneVuMeter::gainReductionMeter (processor.gainReductionDb[channel].load (acquire), enabled,
                                                                      parameterValue (isA ? ids::compressorABypassed : ids::compressorBBypassed),
                                                                      parameterValue (ids::mix),
                                                                      parameterValue (isA ? ids::compressorAThreshold : ids::compressorBThreshold)));
        return;
    }

    const int side = isOutput ? 1 : 0;
    VeltraneVuMeter::drawVU (g, area, uiScale,
                             VeltraneVuMeter::levelMeter (channel, processor.vuLevelDb[side][channel].load (acquire),
                                                          processor.peakHoldDb[side][channel].load (acquire),
                                                          parameterValue (isOutput ? ids::outputVuReference : ids::inputVuReference),
                                                          enabled));
}

void VeltraneAudioProcessorEditor::drawStereoDigitalMeter (juce::Graphics& g, juce::Rectangle<float> area, bool isOutput)
{
    const int side = isOutput ? 1 : 0;
    VeltraneDigitalMeter::Reading reading;
    reading.enabled = parameterValue (ids::enabled) >= 0.5f;
    for (int ch = 0; ch < 2; ++ch)
    {
        reading.blockPeakDb[(size_t) ch] = processor.blockPeakDb[side][ch].load (acquire);
        reading.peakHoldDb[(size_t) ch] = processor.peakHoldDb[side][ch].load (acquire);
    }
    VeltraneDigitalMeter::drawStereoDigitalMeter (g, area, uiScale, reading);
}

void VeltraneAudioProcessorEditor::drawFaderScale (juce::Graphics& g, juce::Rectangle<float> area)
{
    VeltraneFaderScalePainter::drawFaderScale (g, area, uiScale);
}

namespace
{
// `value` reads a parameter's raw value by ID.
template <typename ValueOf>
VeltraneCompressorSwitches compressorSwitches (ValueOf value, int index)
{
    VeltraneCompressorSwitches switches;
    switches.enabled = value (ids::enabled);
    switches.mix = value (ids::mix);
    switches.bypassed = value (index == 0 ? ids::compressorABypassed : ids::compressorBBypassed);
    switches.threshold = value (index == 0 ? ids::compressorAThreshold : ids::compressorBThreshold);
    return switches;
}
} // namespace

void VeltraneAudioProcessorEditor::drawCompressorPanel (juce::Graphics& g, int index, juce::Rectangle<float> area)
{
    const auto i = (size_t) index;
    VeltraneCompressorPanel::Values values;
    values.switches = compressorSwitches ([this] (const char* id) { return parameterValue (id); }, index);
    values.ratio = parameterValue (index == 0 ? ids::compressorARatio : ids::compressorBRatio);
    values.threshold = (float) thresholdKnobs[i].getValue();
    values.attack = (float) timingKnobs[i * 2].getValue();
    values.release = (float) timingKnobs[i * 2 + 1].getValue();
    values.makeup = (float) makeupKnobs[i].valueToProportionOfLength (makeupKnobs[i].getValue());
    values.autoMakeup = autoMakeupButtons[i].getToggleState();
    VeltraneCompressorPanelCache::shared().draw (g, index, area, uiScale, seriesThemeIndex, values);
}

void VeltraneAudioProcessorEditor::drawCompressorAnalytics (juce::Graphics& g, int index, juce::Rectangle<float> area)
{
    const auto switches = compressorSwitches ([this] (const char* id) { return parameterValue (id); }, index);
    VeltraneCompressorAnalytics::draw (g, area, uiScale, index, switches,
                                       VeltraneCompressorAnalytics::readHistory (processor, index));
}

void VeltraneAudioProcessorEditor::drawSpectrumAnalytics (juce::Graphics& g, juce::Rectangle<float> area, bool isOutput)
{
    VeltraneSpectrumDisplay::Filters filters;
    filters.highPassHz = parameterValue (isOutput ? ids::outputHP : ids::inputHP);
    filters.lowPassHz = parameterValue (isOutput ? ids::outputLP : ids::inputLP);
    filters.enabled = parameterValue (ids::enabled);
    filters.mix = parameterValue (ids::mix);
    filters.sampleRate = processor.getCurrentSampleRate();
    VeltraneSpectrumDisplay::draw (g, area, uiScale, VeltraneSpectrumDisplay::readLevels (processor.spectrumDb[isOutput ? 1 : 0]),
                                   filters);
}
