#include "processor/dsp/chain/VeltraneCompressionStage.h"

#include <algorithm>

void VeltraneCompressionStage::prepare (double sampleRate, int lookAhead, int capacity)
{
    work.setSize (10, capacity, false, true, false);
    reductions.setSize (2, capacity, false, true, false);

    auto* const* w = work.getArrayOfWritePointers();

    for (size_t k = 0; k < 2; ++k)
    {
        inA[k] = w[k];
        detectorDelayed[k] = w[k + 2];
        ownOutA[k] = w[k + 4];
        outB[k] = w[k + 6];
        dryDelayed[k] = w[k + 8];
    }

    compressorADelay.prepare (lookAhead + 1);
    compressorBDelay.prepare (lookAhead + 1);
    detectorDelay.prepare (lookAhead + 1);
    dryDelay.prepare (2 * lookAhead + 1);

    for (auto& c : compressors)
        c.prepare (sampleRate);
}

void VeltraneCompressionStage::reset() noexcept
{
    for (auto* line : { &compressorADelay, &compressorBDelay, &detectorDelay, &dryDelay })
        line->clear();

    for (auto& c : compressors)
        c.reset();
}

void VeltraneCompressionStage::process (const float* const* main, const float* const* detector, int numChannels,
                                        int numSamples) noexcept
{
    auto& a = compressors[0];
    auto& b = compressors[1];
    ranActive = { a.isActive(), b.isActive() };

    compressorADelay.process (main, inA, numChannels, numSamples);
    detectorDelay.process (detector, detectorDelayed, numChannels, numSamples);

    // A compressor out at the start of the block passes its input through unchanged.
    if (ranActive[0])
    {
        a.processBlock (inA, a.detectsAhead() ? detector : detectorDelayed, ownOutA, reductions.getWritePointer (0),
                        numChannels, numSamples);
        std::copy (ownOutA, ownOutA + 2, outA);
    }
    else
    {
        std::copy (inA, inA + 2, outA);
    }

    compressorBDelay.process (outA, outB, numChannels, numSamples);

    if (ranActive[1])
        b.processBlock (outB, b.detectsAhead() ? outA : outB, outB, reductions.getWritePointer (1),
                        numChannels, numSamples);

    dryDelay.process (main, dryDelayed, numChannels, numSamples);
}
