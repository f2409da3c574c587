#pragma once

#include "processor/dsp/dynamics/VeltraneCompressorSwitches.h"

#include <juce_graphics/juce_graphics.h>

#include <array>

struct VeltranePublishedValues;

// The analytics view of one compressor: its input level over the last 256 ms as a filled
// area, and its gain reduction as red curtains hanging from the threshold level, as long
// as the reduction measures on the level scale beside them.
class VeltraneCompressorAnalytics
{
public:
    static constexpr int historyLength = 512;   // entries per ring, one per millisecond
    static constexpr int shownEntries = 256;

    // A copy of one compressor's rings as the processor published them.
    struct History
    {
        std::array<float, historyLength> level {};       // linear amplitude
        std::array<float, historyLength> reduction {};   // dB, positive is reduction
        int writePos = 0;                                // the next entry to be written
        float currentReductionDb = 0.0f;                 // the newest entry's reduction, 0 or negative
    };

    // The gain reduction as the view prints it: "GR 0.0 dB", "GR -3.2 dB".
    static juce::String reductionText (float reductionDb);

    // The levels the dB scale marks, and the entries one time division spans.
    static constexpr std::array<float, 4> scaleDb { 0.0f, -12.0f, -24.0f, -36.0f };
    static constexpr int entriesPerDivision = 64;

    // Copies compressor `index`'s rings (0 A, 1 B) without locking.
    static History readHistory (const VeltranePublishedValues&, int index);

    // The ring entry shown at point j (0..255): A shows the older half of its ring, B the newest.
    static int entryIndex (int compressorIndex, int writePos, int j) noexcept;

    // Height of a level (dB) above the plot's bottom: -48 dB on the baseline, +6 dB and
    // above at 0.86 of the plot height over it.
    static float levelY (float levelDb, float baselineY, float plotHeight) noexcept;

    static void draw (juce::Graphics&, juce::Rectangle<float> area, float uiScale, int compressorIndex,
                      const VeltraneCompressorSwitches&, const History&);
};
