#include "editor/sections/VeltraneCompressionSection.h"

#include "editor/instruments/VeltraneCompressorAnalytics.h"
#include "editor/instruments/VeltraneCompressorPanelCache.h"
#include "editor/instruments/VeltraneVuMeter.h"
#include "editor/model/VeltraneDisplayChanges.h"
#include "editor/shell/VeltraneEditorLayout.h"

namespace
{
namespace layout = VeltraneEditorLayout;
} // namespace

VeltraneCompressionSection::VeltraneCompressionSection (juce::AudioProcessorValueTreeState& parameters)
    : compressors { { VeltraneCompressorControls (*this, parameters, 0),
                      VeltraneCompressorControls (*this, parameters, 1) } }
{
    setInterceptsMouseClicks (false, true);
    addAndMakeVisible (sectionLabel);
}

VeltraneCompressionSection::~VeltraneCompressionSection() = default;

std::vector<VeltraneFineSlider*> VeltraneCompressionSection::fineSliders()
{
    auto all = compressors[0].fineSliders();
    for (auto* knob : compressors[1].fineSliders())
        all.push_back (knob);
    return all;
}

void VeltraneCompressionSection::layOut (float scale)
{
    uiScale = scale;
    for (size_t i = 0; i < compressors.size(); ++i)
    {
        gainReductionRects[i] = layout::scaled (layout::gainReductionMeters[i], uiScale);
        analyticsRects[i] = layout::scaled (layout::compressorAnalytics[i], uiScale);
    }
    sectionLabel.layOut (uiScale);
    for (auto& compressor : compressors)
        compressor.layOut (uiScale);
}

void VeltraneCompressionSection::show (const VeltraneDisplayState& s)
{
    for (auto& compressor : compressors)
        compressor.show (s);
}

void VeltraneCompressionSection::resetToggles()
{
    for (auto& compressor : compressors)
        compressor.resetToggles();
}

void VeltraneCompressionSection::paintStill (juce::Graphics& g, const VeltraneDisplayState& d, bool withPanels,
                                             int themeIndex) const
{
    if (! d.analyticsView)
        for (size_t i = 0; i < gainReductionRects.size(); ++i)
            VeltraneVuMeter::drawBody (g, gainReductionRects[i].toFloat(), uiScale, d.gainReductionMeters[i]);

    if (withPanels)
        for (size_t i = 0; i < compressors.size(); ++i)
            panelPictures->draw (g, (int) i, layout::scaledFloat (layout::compressorPanels[i], uiScale), uiScale, themeIndex,
                                 d.compressorPanels[i]);
}

void VeltraneCompressionSection::paintMoving (juce::Graphics& g, const VeltraneDisplayState& d) const
{
    for (size_t i = 0; i < compressors.size(); ++i)
    {
        if (d.analyticsView)
            VeltraneCompressorAnalytics::draw (g, analyticsRects[i].toFloat(), uiScale, (int) i, d.compressors[i], d.histories[i]);
        else
            VeltraneVuMeter::drawNeedles (g, gainReductionRects[i].toFloat(), uiScale, d.gainReductionMeters[i]);
    }
}

void VeltraneCompressionSection::repaintChanges (const VeltraneDisplayChanges& c)
{
    for (size_t i = 0; i < compressors.size(); ++i)
    {
        if (c.gainReductionMeters[i])
            repaint (gainReductionRects[i].expanded (layout::meterRepaintMargin).getIntersection (getLocalBounds()));
        if (c.compressorPanels[i])
            repaint (panelRepaintArea ((int) i));
        if (c.compressorAnalytics[i])
            repaint (analyticsRects[i]);
    }
}

juce::Rectangle<int> VeltraneCompressionSection::panelRepaintArea (int index) const
{
    const auto i = (size_t) juce::jlimit (0, 1, index);
    return VeltraneCompressorPanel::reachBounds (layout::scaledFloat (layout::compressorPanels[i], uiScale), uiScale)
        .getIntersection (getLocalBounds());
}

bool VeltraneCompressionSection::showsMeterAt (juce::Point<int> p) const
{
    for (size_t i = 0; i < compressors.size(); ++i)
        if (gainReductionRects[i].contains (p) || analyticsRects[i].contains (p))
            return true;
    return false;
}
