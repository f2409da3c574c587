#include "editor/sections/VeltraneStageSection.h"

#include "editor/instruments/VeltraneDialRings.h"
#include "editor/instruments/VeltraneDigitalMeter.h"
#include "editor/instruments/VeltraneFaderScalePainter.h"
#include "editor/instruments/VeltraneSpectrumDisplay.h"
#include "editor/instruments/VeltraneVuMeter.h"
#include "editor/model/VeltraneDisplayChanges.h"
#include "editor/sections/VeltraneEditorLabels.h"
#include "editor/shell/VeltraneEditorLayout.h"
#include "editor/shell/VeltraneEditorTexts.h"
#include "lookandfeel/VeltraneKnobFactory.h"

namespace
{
namespace layout = VeltraneEditorLayout;
namespace labels = VeltraneEditorLabels;
} // namespace

VeltraneStageSection::VeltraneStageSection (juce::AudioProcessorValueTreeState& parameters, bool output, const char* faderId,
                                            const juce::String& faderTooltip, std::array<Knob, 3> knobSetups,
                                            const juce::String& bigKnobName, const juce::String& sectionName)
    : tree (parameters), isOutput (output), sectionLabel (sectionName, output ? 1 : 0)
{
    setInterceptsMouseClicks (false, true);

    VeltraneKnobFactory::setUpFader (fader);
    fader.setComponentID (faderId);
    fader.parameterId = faderId;
    fader.setFollowsTrack (true);   // the cap follows the mouse along its track
    addAndMakeVisible (fader);

    faderValueLabel.setText ("0.0 dB", juce::dontSendNotification);
    labels::setUp (faderValueLabel, 17.0f, juce::Justification::centred);
    faderValueLabel.setTooltip (faderTooltip);
    faderValueLabel.setComponentID (output ? "outputLevel" : "inputLevel");
    addAndMakeVisible (faderValueLabel);

    for (size_t i = 0; i < knobs.size(); ++i)
    {
        VeltraneKnobFactory::setUpKnob (knobs[i], knobSetups[i].role, uiScale);
        knobs[i].setComponentID (knobSetups[i].parameterId);
        knobs[i].parameterId = knobSetups[i].parameterId;
        addAndMakeVisible (knobs[i]);
    }

    bigKnobNameLabel.setText (bigKnobName, juce::dontSendNotification);
    labels::setUp (bigKnobNameLabel, 16.0f, juce::Justification::centred);
    addAndMakeVisible (bigKnobNameLabel);
    addAndMakeVisible (sectionLabel);

    faderAttachment = std::make_unique<SliderAttachment> (tree, faderId, fader);
    for (size_t i = 0; i < knobs.size(); ++i)
        knobAttachments[i] = std::make_unique<SliderAttachment> (tree, knobSetups[i].parameterId, knobs[i]);
}

VeltraneStageSection::~VeltraneStageSection() = default;

std::vector<VeltraneFineSlider*> VeltraneStageSection::fineSliders()
{
    return { &fader, &knobs[0], &knobs[1], &knobs[2] };
}

void VeltraneStageSection::layOut (float scale)
{
    uiScale = scale;
    const auto stage = layout::stage (isOutput);

    vuRects[0] = layout::scaled (stage.vuLeft, uiScale);
    vuRects[1] = layout::scaled (stage.vuRight, uiScale);
    digitalMeterRect = layout::scaled (stage.digitalMeter, uiScale);

    fader.setFullRangeDragPixels (VeltraneFineSlider::knobDragPixelsAtFullSize * uiScale);
    fader.setBounds (layout::scaled (stage.fader, uiScale));
    faderScaleRect = layout::scaled (stage.faderScale, uiScale);
    faderValueLabel.setBounds (layout::scaled (stage.faderValueLabel, uiScale));
    labels::setFontHeight (faderValueLabel, layout::faderValueFontHeight * uiScale);
    faderValueLabel.setText (VeltraneEditorTexts::faderValueText ((float) fader.getValue()), juce::dontSendNotification);

    for (size_t i = 0; i < knobs.size(); ++i)
    {
        auto look = knobs[i].look();
        look.glowScale = uiScale;
        knobs[i].setLook (look);
        knobs[i].setFullRangeDragPixels (VeltraneFineSlider::knobDragPixelsAtFullSize * uiScale);
        knobs[i].setBounds (layout::scaled (stage.knobs[i], uiScale));
    }
    bigKnobNameLabel.setBounds (layout::scaled (stage.knobNameLabels[2], uiScale));
    labels::setFontHeight (bigKnobNameLabel, layout::bigKnobNameFontHeight * uiScale);

    sectionLabel.layOut (uiScale);
    layOutOwnControls (uiScale);
}

void VeltraneStageSection::show (const VeltraneDisplayState& s)
{
    const bool dimmed = ! s.chainRunning();
    for (auto& knob : knobs)
    {
        auto look = knob.look();
        look.dimmed = dimmed;
        look.mudGlow = &knob == &bigKnob() && ! isOutput && s.driveMudGlow;
        knob.setLook (look);
    }

    faderValueLabel.setText (isOutput ? s.outputFaderText : s.inputFaderText, juce::dontSendNotification);
    showOnOwnControls (s);
}

void VeltraneStageSection::paintStill (juce::Graphics& g, const VeltraneDisplayState& d, bool litDigitalMeter) const
{
    const auto side = isOutput ? 1u : 0u;
    if (! d.analyticsView)
        for (size_t i = 0; i < vuRects.size(); ++i)
            VeltraneVuMeter::drawBody (g, vuRects[i].toFloat(), uiScale, d.levelMeters[side * 2 + i]);

    VeltraneDigitalMeter::drawBody (g, digitalMeterRect.toFloat(), uiScale, d.digitalMeters[side].enabled, litDigitalMeter);
    VeltraneFaderScalePainter::drawFaderScale (g, faderScaleRect.toFloat(), uiScale);

    for (const bool isHighPass : { true, false })
    {
        const auto& knob = knobs[isHighPass ? 0 : 1];
        VeltraneDialRings::drawFilterRing (g, knob.getBounds(), uiScale, isHighPass);
        VeltraneDialRings::drawFilterCaption (g, knob.getBounds(), uiScale, isHighPass);
    }
    paintOwnStillLayers (g, uiScale);
}

void VeltraneStageSection::paintMoving (juce::Graphics& g, const VeltraneDisplayState& d) const
{
    const auto side = isOutput ? 1u : 0u;
    if (d.analyticsView)
        VeltraneSpectrumDisplay::draw (g, layout::scaledFloat (isOutput ? layout::outputSpectrum : layout::inputSpectrum, uiScale),
                                       uiScale, d.spectra[side], d.spectrumFilters[side]);
    else
        for (size_t i = 0; i < vuRects.size(); ++i)
            VeltraneVuMeter::drawNeedles (g, vuRects[i].toFloat(), uiScale, d.levelMeters[side * 2 + i]);

    VeltraneDigitalMeter::drawSegmentTops (g, digitalMeterRect.toFloat(), uiScale, d.digitalMeters[side]);
}

void VeltraneStageSection::repaintChanges (const VeltraneDisplayChanges& c)
{
    const auto side = isOutput ? 1u : 0u;
    for (size_t i = 0; i < vuRects.size(); ++i)
        if (c.levelMeters[side * 2 + i])
            repaint (vuRects[i].expanded (layout::meterRepaintMargin).getIntersection (getLocalBounds()));
    if (c.digitalMeters[side])
        repaint (digitalMeterRect);
    if (c.spectra[side])
        repaint (layout::scaled (isOutput ? layout::outputSpectrum : layout::inputSpectrum, uiScale));
}

bool VeltraneStageSection::showsMeterAt (juce::Point<int> p) const
{
    return vuRects[0].contains (p) || vuRects[1].contains (p);
}
