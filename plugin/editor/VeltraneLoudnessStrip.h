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

    static void draw (juce::Graphics&, float uiScale, const Readings&);
};
