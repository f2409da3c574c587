#pragma once

#include <array>
#include <cstdint>

// Block peak, held peak and VU level of one meter side (two channels), all in dB
// with a floor of -60.
class VeltranePeakVuMeter
{
public:
    VeltranePeakVuMeter() { reset(); }

    void reset() noexcept;

    // Updates from one block: channel 0, and channel 1 when there is more than one.
    void update (const float* const* channels, int numChannels, int numSamples,
                 double sampleRate, int speedIndex, bool updateVu) noexcept;

    float blockPeakDb (int channel) const noexcept { return blockPeak[(std::size_t) channel]; }
    float peakHoldDb (int channel) const noexcept  { return held[(std::size_t) channel]; }
    float vuLevelDb (int channel) const noexcept   { return vu[(std::size_t) channel]; }

private:
    std::array<float, 2> blockPeak {}, held {}, vu {};
    std::array<std::int64_t, 2> holdCounter {};
};
