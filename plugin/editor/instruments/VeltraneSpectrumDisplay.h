#pragma once

#include "lookandfeel/VeltraneBoundedCache.h"
#include "lookandfeel/VeltranePalette.h"

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <atomic>

// One analytics spectrum view: a framed plot of the processor's 256-band spectrum as a
// smoothed, colour-graded curve with a translucent fill, overlaid with the magnitude
// response of the side's high-pass and low-pass filters on the same scale, of frequency
// (100 Hz, 1 kHz, 10 kHz) and level (0 dB at the top, a line every 15 dB).
class VeltraneSpectrumDisplay
{
public:
    static constexpr int numPoints = 256;
    using Levels = std::array<float, (size_t) numPoints>;
    using Response = std::array<double, (size_t) numPoints>;

    // The filter settings of one side, as the parameters hold them.
    struct Filters
    {
        double highPassHz = 20.0, lowPassHz = 20000.0;
        float enabled = 1.0f;          // on at >= 0.5
        float mix = 100.0f;            // percent
        double sampleRate = 48000.0;   // taken as at least 1
    };

    static void draw (juce::Graphics&, juce::Rectangle<float> area, float uiScale, const Levels& spectrumDb,
                      const Filters&);

    // The published bands, read without a lock.
    static Levels readLevels (const std::atomic<float>* bands) noexcept;

    // Each level averaged with its neighbours (weights 1 2 3 2 1, edges repeated).
    static Levels smoothedLevels (const Levels& spectrumDb) noexcept;

    // Whether the filter curve is shown: the plug-in on, some mix and a filter engaged.
    static bool showsFilterCurve (const Filters&) noexcept;

    // Frequency of point i: 20 Hz to 20 kHz, logarithmic.
    static double responseFrequency (int i) noexcept;

    // Response in dB of the engaged filters at every point (second-order Butterworth for
    // each, as the audio filters are), floored at -96 dB; 0 dB when none is engaged.
    static Response filterResponseDb (const Filters&) noexcept;

    // The filter curve's colour: a hue that the spectrum's own colours never take.
    static inline const juce::Colour filterOverlayColour { veltrane::palette::spectrum::filterCurve };

    // Where a frequency lies across the plot (20 Hz at the left, 20 kHz at the right).
    static float frequencyX (juce::Rectangle<float> plot, double hz) noexcept;

    // The plot inside the frame, and the two curves placed on it.
    static juce::Rectangle<float> plotArea (juce::Rectangle<float> area, float uiScale) noexcept;
    static juce::Path spectrumCurve (juce::Rectangle<float> plot, const Levels& smoothed);
    static juce::Path responseCurve (juce::Rectangle<float> plot, const Response& responseDb);

private:
    // The frame and grid change only with size and position, so each is rendered once
    // into an image and blitted afterwards. Message thread only.
    struct StaticLayers
    {
        juce::Rectangle<float> area;
        float uiScale = 0.0f, pixelScale = 0.0f;
        juce::Rectangle<int> bounds;   // where the image goes, in logical pixels
        juce::Image image;
    };

    static StaticLayers staticLayers (juce::Rectangle<float> area, float uiScale, float pixelScale);
    static void drawStaticLayers (juce::Graphics&, juce::Rectangle<float> area, float uiScale);

public:
    // The layers the open editors share (held by each, freed with the last).
    using StaticLayerStore = VeltraneBoundedCache<StaticLayers, 8>;
};
