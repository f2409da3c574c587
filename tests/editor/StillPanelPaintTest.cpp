// The editor paints its panel from a still picture (the background with every layer that
// changes only with a few settings over it) and the moving layers over that. The frame must be
// the one that painting every layer in turn, in stacking order, gives: a still layer that
// reaches a moving one, or a picture kept after what it shows has changed, makes them differ.

#include "EditorFixture.h"
#include "PixelCompare.h"

#include "../tools/editorshot/VeltraneMeterClick.h"
#include "editor/instruments/VeltraneCompressorAnalytics.h"
#include "editor/instruments/VeltraneCompressorPanelCache.h"
#include "editor/instruments/VeltraneDialRings.h"
#include "editor/instruments/VeltraneDigitalMeter.h"
#include "editor/instruments/VeltraneFaderScalePainter.h"
#include "editor/instruments/VeltraneSpectrumDisplay.h"
#include "editor/instruments/VeltraneVuMeter.h"
#include "editor/model/VeltraneDisplayState.h"
#include "editor/shell/VeltraneEditorLayout.h"
#include "editor/shell/VeltraneHeaderBand.h"
#include "editor/shell/VeltraneLogoPlate.h"
#include "editor/shell/VeltranePanelBackground.h"
#include "editor/shell/VeltraneStillPanel.h"
#include "processor/parameters/VeltraneParameterIds.h"

#include <functional>

namespace
{
namespace layout = VeltraneEditorLayout;

using PixelCompare::channelDifference;
using PixelCompare::filledCanvas;

// How many pixels differ by more than `tolerance` in a channel, and the first of them.
struct Difference
{
    int count = 0;
    juce::String first;
};

Difference differences (const juce::Image& expected, const juce::Image& actual, juce::Rectangle<int> looseArea,
                        int looseTolerance)
{
    Difference d;
    const juce::Image::BitmapData e (expected, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData a (actual, juce::Image::BitmapData::readOnly);
    for (int y = 0; y < expected.getHeight(); ++y)
        for (int x = 0; x < expected.getWidth(); ++x)
        {
            const auto tolerance = looseArea.contains (x, y) ? looseTolerance : 0;
            if (channelDifference (e.getPixelColour (x, y), a.getPixelColour (x, y)) > tolerance)
            {
                if (d.count++ == 0)
                    d.first = juce::String (x) + "," + juce::String (y) + ": " + e.getPixelColour (x, y).toDisplayString (true)
                              + " expected, " + a.getPixelColour (x, y).toDisplayString (true);
            }
        }
    return d;
}

// Every layer of the panel painted in turn over the background, in stacking order, from the
// display state d.
juce::Image everyLayerInTurn (const VeltraneDisplayState& d, int theme, juce::Point<int> size)
{
    const auto analytics = d.analyticsView;
    const auto s = layout::uiScaleForWidth (size.x);
    const auto scaled = [s] (layout::DesignRect r) { return layout::scaled (r, s); };

    auto image = filledCanvas (size.x, size.y);
    juce::Graphics g (image);
    g.drawImageAt (VeltranePanelBackground::render (theme, size.x, size.y, s), 0, 0);
    VeltraneHeaderBand::drawLayers (g, { theme, s, d.powerGlow }, d.loudness);

    const std::array<layout::Stage, 2> stages { layout::stage (false), layout::stage (true) };
    if (analytics)
    {
        VeltraneSpectrumDisplay::draw (g, layout::scaledFloat (layout::inputSpectrum, s), s, d.spectra[0], d.spectrumFilters[0]);
        VeltraneSpectrumDisplay::draw (g, layout::scaledFloat (layout::outputSpectrum, s), s, d.spectra[1], d.spectrumFilters[1]);
        for (size_t i = 0; i < 2; ++i)
            VeltraneCompressorAnalytics::draw (g, scaled (layout::compressorAnalytics[i]).toFloat(), s, (int) i,
                                               d.compressors[i], d.histories[i]);
    }
    else
    {
        for (size_t side = 0; side < 2; ++side)
        {
            VeltraneVuMeter::drawVU (g, scaled (stages[side].vuLeft).toFloat(), s, d.levelMeters[side * 2]);
            VeltraneVuMeter::drawVU (g, scaled (stages[side].vuRight).toFloat(), s, d.levelMeters[side * 2 + 1]);
        }
        for (size_t i = 0; i < 2; ++i)
            VeltraneVuMeter::drawVU (g, scaled (layout::gainReductionMeters[i]).toFloat(), s, d.gainReductionMeters[i]);
    }

    for (size_t side = 0; side < 2; ++side)
        VeltraneDigitalMeter::drawStereoDigitalMeter (g, scaled (stages[side].digitalMeter).toFloat(), s, d.digitalMeters[side]);
    for (const auto& stage : stages)
        VeltraneFaderScalePainter::drawFaderScale (g, scaled (stage.faderScale).toFloat(), s);

    // High-pass, low-pass, big knob of each stage.
    for (const auto& stage : stages)
        for (size_t k = 0; k < 2; ++k)
        {
            VeltraneDialRings::drawFilterRing (g, scaled (stage.knobs[k]), s, k == 0);
            VeltraneDialRings::drawFilterCaption (g, scaled (stage.knobs[k]), s, k == 0);
        }
    VeltraneDialRings::drawSidechainCaptions (g, s);
    VeltraneDialRings::drawDriveRing (g, scaled (stages[0].knobs[2]), s);
    VeltraneDialRings::drawMixRing (g, scaled (stages[1].knobs[2]), s);

    VeltraneCompressorPanelCache panels;
    for (size_t i = 0; i < 2; ++i)
        panels.draw (g, (int) i, layout::scaledFloat (layout::compressorPanels[i], s), s, theme, d.compressorPanels[i]);

    veltrane::drawLogoPlate (g, layout::scaledFloat (layout::logoPlate, s));
    return image;
}

class StillPanelFrame : public EditorFixture
{
protected:
    juce::Image paintedFrame()
    {
        auto image = filledCanvas (editor->getWidth(), editor->getHeight());
        juce::Graphics g (image);
        editor->paint (g);
        return image;
    }

    // The editor's frame against every layer painted in turn. The plaque over everything is
    // copied from a picture resampled once per size, which may differ from the artwork drawn
    // straight onto the panel by a step or two; everywhere else the pixels must be the same.
    void expectEveryLayerInTurn (int theme)
    {
        const auto frame = paintedFrame();
        const auto size = juce::Point<int> (editor->getWidth(), editor->getHeight());
        const auto expected = everyLayerInTurn (editor->displayState(), theme, size);
        const auto plaque = layout::scaled (layout::logoPlate, layout::uiScaleForWidth (size.x)).expanded (2);
        const auto d = differences (expected, frame, plaque, 2);
        EXPECT_EQ (d.count, 0) << d.first;
    }

    void feedMeters (float levelDb)
    {
        for (size_t ch = 0; ch < 2; ++ch)
            for (size_t side = 0; side < 2; ++side)
            {
                processor.published().vuLevelDb[side][ch].store (levelDb - 3.0f * (float) ch);
                processor.published().blockPeakDb[side][ch].store (levelDb + 2.0f);
                processor.published().peakHoldDb[side][ch].store (levelDb + 4.0f);
            }
        processor.published().gainReductionDb[0].store (-4.5f);
        processor.published().gainReductionDb[1].store (-11.0f);
    }
};
} // namespace

// One editor through the changes that alter the still layers (power, theme, size, the view, a
// compressor going dark or turned) and those that do not (meters moving): after each, its frame
// is the one every layer painted in turn gives.
TEST_F (StillPanelFrame, EqualsEveryLayerPaintedInTurnThroughChanges)
{
    set (VeltraneParameterIds::compressorAThreshold, 0.6f);
    set (VeltraneParameterIds::compressorBThreshold, 0.8f);
    open();

    struct Step
    {
        const char* name;
        std::function<void()> change;
    };
    int theme = 0;
    const Step steps[] = {
        { "opened", [] {} },
        { "meters moved", [&] { feedMeters (-9.0f); } },
        { "power off", [&] { set (VeltraneParameterIds::enabled, 0.0f); } },
        { "power on, compressor B dark", [&]
          {
              set (VeltraneParameterIds::enabled, 1.0f);
              set (VeltraneParameterIds::compressorBThreshold, 0.0f);
          } },
        { "compressor A's ratio, attack and make-up turned", [&]
          {
              set (VeltraneParameterIds::compressorARatio, 3.0f);
              set (VeltraneParameterIds::compressorAAttack, 0.9f);
              set (VeltraneParameterIds::compressorAMakeup, 6.0f);
          } },
        { "analytics view", [&] { clickOnVeltraneMeter (*editor); } },
        { "analytics view, meters moved", [&] { feedMeters (-2.0f); } },
        { "analytics view off, another theme", [&]
          {
              clickOnVeltraneMeter (*editor);
              theme = 4;
              editor->chooseSeriesTheme (theme);
          } },
        { "largest size", [&] { editor->applyUiScaleIndex (2); } },
        { "smallest size, compressor B lit", [&]
          {
              editor->applyUiScaleIndex (0);
              set (VeltraneParameterIds::compressorBThreshold, 0.5f);
          } },
    };

    for (const auto& step : steps)
    {
        SCOPED_TRACE (step.name);
        step.change();
        now += 20;
        editor->timerCallback();
        expectEveryLayerInTurn (theme);
    }
}

// The still picture is made once for a setting and kept while only moving layers change.
TEST (StillPanel, IsBuiltAgainOnlyWhenItsKeyOrTheBackgroundChanges)
{
    const auto background = [] (int width, juce::Colour colour)
    {
        juce::Image image (juce::Image::RGB, width, 20, false);
        image.clear (image.getBounds(), colour);
        return image;
    };
    int layerCalls = 0;
    const auto layers = [&layerCalls] (juce::Graphics& g)
    {
        ++layerCalls;
        g.setColour (juce::Colour (0x80FFFFFF));
        g.fillRect (0, 0, 4, 4);
    };

    VeltraneStillPanel panel;
    const auto grey = background (30, juce::Colours::grey);
    VeltraneStillPanel::Key key;
    key.backgroundVersion = 1;

    const auto& first = panel.picture (grey, key, layers);
    EXPECT_EQ (first.getPixelAt (10, 10), grey.getPixelAt (10, 10));
    EXPECT_NE (first.getPixelAt (1, 1), grey.getPixelAt (1, 1)) << "the layers lie over the background";
    panel.picture (grey, key, layers);
    EXPECT_EQ (panel.rebuildCount(), 1);

    auto changed = key;
    changed.litMeters[5] = true;
    panel.picture (grey, changed, layers);
    changed.analyticsView = true;
    panel.picture (grey, changed, layers);
    changed.powerGlow = true;
    panel.picture (grey, changed, layers);
    EXPECT_EQ (panel.rebuildCount(), 4);

    // A background of another size is noticed even under the same version.
    const auto wider = background (40, juce::Colours::darkred);
    const auto& picture = panel.picture (wider, changed, layers);
    EXPECT_EQ (panel.rebuildCount(), 5);
    EXPECT_EQ (picture.getWidth(), 40);
    EXPECT_EQ (picture.getPixelAt (30, 10), wider.getPixelAt (30, 10));
    EXPECT_EQ (layerCalls, 5);
}
