#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

// The six loudness read-outs in the lower header strip: short-term, momentary,
// integrated, loudness range, sample peak and true peak.
class VeltraneLoudnessStrip
{
public:
    struct Readings
    {
        std::array<juce::String, 6> texts;   // "--" where no value exists
        bool shortTermValid = false, momentaryValid = false, integratedValid = false;
        float momentaryLufs = -70.0f, shortTermLufs = -70.0f;
    };

    struct Cell
    {
        juce::String text;
        juce::Colour colour;
    };

    static constexpr int numCells = 6;

    // The value text and its colour for cell i (0..5).
    static Cell cell (int index, const Readings&);

    // Whether two sets of readings paint the same cells.
    static bool looksSame (const Readings&, const Readings&);

    // Each cell whole: box, caption, value and unit.
    static void draw (juce::Graphics&, float uiScale, const Readings&);

    // The same picture in two passes: the parts that never change (boxes and captions),
    // then the values and units. Cells do not overlap, so the order between cells is free.
    static void drawFrames (juce::Graphics&, float uiScale);
    static void drawReadings (juce::Graphics&, float uiScale, const Readings&);

private:
    static void drawFrame (juce::Graphics&, float uiScale, int index);
    static void drawReading (juce::Graphics&, float uiScale, int index, const Readings&);
};
