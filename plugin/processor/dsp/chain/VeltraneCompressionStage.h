#pragma once

#include "processor/dsp/dynamics/VeltraneCompressor.h"
#include "processor/dsp/chain/VeltraneDelayLine.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>

// Compressor A then compressor B, each behind its look-ahead delay, and the dry path of
// the parallel mix delayed to meet them.
class VeltraneCompressionStage
{
public:
    // Allocates; outside the audio thread's processing.
    void prepare (double sampleRate, int lookAhead, int capacity);
    // Delay lines and compressor states back to rest.
    void reset() noexcept;

    VeltraneCompressor& compressor (int index) noexcept { return compressors[(size_t) index]; }
    const VeltraneCompressor& compressor (int index) const noexcept { return compressors[(size_t) index]; }

    // One block of the shaped main and detector paths. Afterwards, for the same block:
    // outputA, outputB (writable, for the mix to work in), dry, and the per-sample gain
    // reductions of the compressors active at the start of the block.
    void process (const float* const* main, const float* const* detector, int numChannels, int numSamples) noexcept;

    const float* const* outputA() const noexcept { return outA; }
    float* const* outputB() noexcept { return outB; }
    const float* const* dry() const noexcept { return dryDelayed; }
    // Null for a compressor that was out at the start of the block.
    const float* reduction (int index) const noexcept
    {
        return ranActive[(size_t) index] ? reductions.getReadPointer (index) : nullptr;
    }

private:
    std::array<VeltraneCompressor, 2> compressors;
    // Compressor A's input (f), compressor B's input (f), the detector (f), the dry path (2f).
    VeltraneDelayLine compressorADelay, compressorBDelay, detectorDelay, dryDelay;

    juce::AudioBuffer<float> work;       // 8 x C: the delayed signals and compressor A's output
    juce::AudioBuffer<float> reductions; // 2 x C
    float* inA[2] {}, *detectorDelayed[2] {}, *ownOutA[2] {}, *outB[2] {}, *dryDelayed[2] {};
    const float* outA[2] {};
    std::array<bool, 2> ranActive {};
};
