// Paint cost of the meters alone in the software renderer, at each UI size:
//  - MetersTick: the six VU meters and both digital meters as one display tick draws them,
//    clipped to the regions the tick repaints (each VU area grown by 8 pixels, the digital
//    meter areas), with moving readings (the still layers' pictures warm after the first frame);
//  - VuMeter/size/0, DigitalMeter: one meter, warm;
//  - VuMeter/size/1: one VU meter whose pictures must be made first (as after a resize).

#include "editor/instruments/VeltraneDigitalMeter.h"
#include "editor/shell/VeltraneEditorLayout.h"
#include "editor/shell/VeltranePictureHolds.h"
#include "editor/instruments/VeltraneVuMeter.h"

#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

#include <array>

namespace
{
namespace layout = VeltraneEditorLayout;

constexpr std::array<layout::DesignRect, 4> levelMeters { { { 96, 276, 292, 152 }, { 408, 276, 292, 152 },
                                                            { 1420, 276, 292, 152 }, { 1732, 276, 292, 152 } } };
constexpr std::array<layout::DesignRect, 2> digitalMeters { { { 98, 486, 187, 676 }, { 1847, 486, 187, 676 } } };

float uiScaleFor (const benchmark::State& state)
{
    return layout::uiScaleFactors[(size_t) state.range (0)];
}

juce::Image editorSizedImage (float s)
{
    return { juce::Image::ARGB, juce::roundToInt (layout::designWidth * s), juce::roundToInt (layout::designHeight * s),
             true };
}

void MetersTick (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI gui;
    const VeltranePictureHolds pictures;   // kept as an open editor keeps them
    const auto s = uiScaleFor (state);
    auto image = editorSizedImage (s);
    float level = -40.0f;

    juce::RectangleList<int> regions;
    for (const auto& area : levelMeters)
        regions.add (layout::scaled (area, s).expanded (8));
    for (const auto& area : layout::gainReductionMeters)
        regions.add (layout::scaled (area, s).expanded (8));
    for (const auto& area : digitalMeters)
        regions.add (layout::scaled (area, s));

    for (auto _ : state)
    {
        juce::Graphics g (image);
        g.reduceClipRegion (regions);
        for (size_t i = 0; i < levelMeters.size(); ++i)
            VeltraneVuMeter::drawVU (g, layout::scaled (levelMeters[i], s).toFloat(), s,
                                     VeltraneVuMeter::levelMeter ((int) i % 2, level, level + 4.0f, 3.0f, 1.0f));
        for (const auto& area : layout::gainReductionMeters)
            VeltraneVuMeter::drawVU (g, layout::scaled (area, s).toFloat(), s,
                                     VeltraneVuMeter::gainReductionMeter (level * 0.2f, 1.0f, 0.0f, 100.0f, 0.5f));

        VeltraneDigitalMeter::Reading digital;
        digital.blockPeakDb = { level + 20.0f, level + 14.0f };
        digital.peakHoldDb = { level + 26.0f, level + 22.0f };
        for (const auto& area : digitalMeters)
            VeltraneDigitalMeter::drawStereoDigitalMeter (g, layout::scaled (area, s).toFloat(), s, digital);

        level = level > 0.0f ? -40.0f : level + 0.7f;
        benchmark::DoNotOptimize (image.getPixelData());
    }
}

// Second argument 1: a new fraction of a pixel each time, so that no kept picture fits.
void VuMeter (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI gui;
    const VeltranePictureHolds pictures;   // kept as an open editor keeps them
    const auto s = uiScaleFor (state);
    const auto cold = state.range (1) != 0;
    auto image = editorSizedImage (s);
    auto area = layout::scaled (levelMeters[0], s).toFloat();

    for (auto _ : state)
    {
        if (cold)
            area = area.translated (1.0f / 64.0f, 0.0f);
        juce::Graphics g (image);
        VeltraneVuMeter::drawVU (g, area, s, VeltraneVuMeter::levelMeter (0, -20.0f, -16.0f, 3.0f, 1.0f));
        benchmark::DoNotOptimize (image.getPixelData());
    }
}

void DigitalMeter (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI gui;
    const VeltranePictureHolds pictures;   // kept as an open editor keeps them
    const auto s = uiScaleFor (state);
    auto image = editorSizedImage (s);
    const auto area = layout::scaled (digitalMeters[0], s).toFloat();
    VeltraneDigitalMeter::Reading digital;
    digital.blockPeakDb = { -6.0f, -8.0f };
    digital.peakHoldDb = { -3.0f, -4.0f };

    for (auto _ : state)
    {
        juce::Graphics g (image);
        VeltraneDigitalMeter::drawStereoDigitalMeter (g, area, s, digital);
        benchmark::DoNotOptimize (image.getPixelData());
    }
}
} // namespace

BENCHMARK (MetersTick)->DenseRange (0, 2)->Unit (benchmark::kMillisecond);
BENCHMARK (VuMeter)->ArgsProduct ({ { 0, 1, 2 }, { 0, 1 } })->Unit (benchmark::kMicrosecond);
BENCHMARK (DigitalMeter)->DenseRange (0, 2)->Unit (benchmark::kMicrosecond);

BENCHMARK_MAIN();
