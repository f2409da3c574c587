#pragma once

#include <cstdint>

// Turns float samples into fixed point of a given width, left-justified in 32-bit ints as
// JUCE's writers take them: optional TPDF dither of +-1 LSB, rounding to the nearest step,
// and a count of the samples that had to be clipped to full scale.
class VeltraneSampleQuantiser
{
public:
    VeltraneSampleQuantiser (int bits, bool dither, std::uint64_t seed = 0x9e3779b97f4a7c15ull) noexcept;

    void convert (const float* source, int* dest, int numSamples) noexcept;

    std::int64_t clippedSamples() const noexcept { return clipped; }
    // One step of the output, as a float sample value.
    double lsb() const noexcept { return 1.0 / scale; }

private:
    double nextUniform() noexcept;

    double scale;                 // 2^(bits - 1)
    std::int64_t largest, smallest;
    int shift;                    // 32 - bits
    bool dither;
    std::uint64_t state;
    std::int64_t clipped = 0;
};
