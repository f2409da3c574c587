#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

// A pair of 56-segment LED bars (left and right channel) with a dB scale between them,
// from -60 dB at the bottom to +6 dB at the top.
class VeltraneDigitalMeter
{
public:
    static constexpr int numSegments = 56;

    // What one meter shows, per channel (0 left, 1 right), from the processor's meter values.
    struct Reading
    {
        bool enabled = true;                       // the power parameter at 0.5 or above
        std::array<float, 2> blockPeakDb { { -60.0f, -60.0f } };
        std::array<float, 2> peakHoldDb { { -60.0f, -60.0f } };
    };

    // Whether two readings paint the same picture: the same lit and held segments.
    static bool looksSame (const Reading&, const Reading&) noexcept;

    // Paints both bars into area (editor pixels); nothing when the area is empty. The same as
    // drawBody with every segment unlit outside the lit bands and every segment lit inside
    // them, then drawSegmentTops.
    static void drawStereoDigitalMeter (juce::Graphics&, juce::Rectangle<float> area, float uiScale, const Reading&);

    // The letters, the scale and every segment unlit (grey while disabled), or every segment lit.
    // It reaches bodyReach beyond the area.
    static void drawBody (juce::Graphics&, juce::Rectangle<float> area, float uiScale, bool enabled, bool lit);
    static float bodyReach (float uiScale) noexcept;

    // Where each bar shows the every-segment-lit body as it is: from below the bottom glow up to
    // the first row clear of the glow of the lowest unlit segment. Empty when nothing is lit.
    static std::array<juce::Rectangle<int>, 2> litBands (juce::Rectangle<float> area, float uiScale, const Reading&);

    // Over the bodies: the top edge and glow of each bar's last lit segment, and the held segment.
    static void drawSegmentTops (juce::Graphics&, juce::Rectangle<float> area, float uiScale, const Reading&);
};
