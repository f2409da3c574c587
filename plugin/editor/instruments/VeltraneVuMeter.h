#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

// The analogue moving-coil meter: cream face, curved scale, needle. Used for the four
// level meters (left and right of the input and the output) and for the two
// gain-reduction meters of the compressors.
class VeltraneVuMeter
{
public:
    // What one meter shows, taken from the processor's meter values and the parameters.
    struct Reading
    {
        bool isGainReduction = false;
        int channel = 0;                    // level meters: 0 left, 1 right (picks the caption)
        bool lit = true;                    // unlit meters are dimmed and have no needle
        float levelDb = -60.0f;             // VU level, or gain reduction (0 or negative)
        float peakHoldDb = -60.0f;          // level meters only: drives the red peak needle
        float referenceOffsetDb = 0.0f;     // 0, -6, -12, -18 or -24 dB
    };

    // A level meter. The reference choice is the raw parameter value (rounded, clamped to
    // 0..4); enabled is the raw power parameter (on at 0.5 and above).
    static Reading levelMeter (int channel, float vuLevelDb, float peakHoldDb,
                               float referenceChoice, float enabled) noexcept;

    // A compressor's gain-reduction meter, lit only while the plug-in is on, the compressor
    // is not bypassed and both the mix and its threshold are above 0.0001.
    static Reading gainReductionMeter (float gainReductionDb, float enabled, float bypassed,
                                       float mix, float threshold) noexcept;

    // Where the needles point, as fractions of the scale: the level (or gain reduction)
    // needle and, for level meters, the red peak needle.
    struct Needles
    {
        float level = 0.0f, peak = 0.0f;
        bool operator== (const Needles& o) const noexcept { return level == o.level && peak == o.peak; }
    };

    static Needles needles (const Reading&) noexcept;

    // Whether two readings paint the same picture (an unlit meter shows no needle).
    static bool looksSame (const Reading&, const Reading&) noexcept;

    // dB offset of a reference choice: 0, -6, -12, -18 or -24.
    static float referenceOffsetDb (float referenceChoice) noexcept;

    // The boxes of the scale numbers that are printed. Where neighbours would run into each
    // other (small sizes) every other one is left out, as on a small hardware meter; the
    // ends are always printed.
    static std::vector<juce::Rectangle<float>> scaleLabelBoxes (juce::Rectangle<float> area, float uiScale,
                                                                 bool isGainReduction);

    // Paints the meter into area (editor pixels); nothing when the area is empty.
    // The same as drawBody, then drawNeedles.
    static void drawVU (juce::Graphics&, juce::Rectangle<float> area, float uiScale, const Reading&);

    // Everything but the needles: it changes only with the caption and the lit state, and
    // reaches out as far as the drop shadow (bodyReach around the area).
    static void drawBody (juce::Graphics&, juce::Rectangle<float> area, float uiScale, const Reading&);
    static float bodyReach (float uiScale) noexcept;

    // The needles of a lit meter, within the area.
    static void drawNeedles (juce::Graphics&, juce::Rectangle<float> area, float uiScale, const Reading&);
};
