#pragma once

#include "processor/dsp/metering/VeltraneMeterTimes.h"

#include <array>
#include <cstdint>

// Peak, held peak and VU level of one meter side (two channels), all in dB with a floor
// of -60. The meter steps once per millisecond of audio whatever the block size: the
// peak is that of the last 25 ms, the hold and the VU ballistics advance by one step.
// A step still incomplete at the end of a block completes with the next block.
class VeltranePeakVuMeter
{
public:
    VeltranePeakVuMeter() { prepare (48000.0); }

    // Step length and per-step coefficients for the rate; resets the readings.
    void prepare (double sampleRate) noexcept;
    void reset() noexcept;

    // Feeds a block: channel 0, and channel 1 when there is more than one.
    void update (const float* const* channels, int numChannels, int numSamples,
                 int speedIndex, bool updateVu) noexcept;

    float blockPeakDb (int channel) const noexcept { return blockPeak[(std::size_t) channel]; }
    float peakHoldDb (int channel) const noexcept  { return held[(std::size_t) channel]; }
    float vuLevelDb (int channel) const noexcept   { return vu[(std::size_t) channel]; }

    int stepLength() const noexcept { return step; }

private:
    void completeStep (int numChannels, int speed, bool updateVu) noexcept;

    int step = 48;
    std::int64_t holdLength = 240000;
    float holdFall = 0.0f;
    std::array<float, 3> rise {}, fall {};

    int filled = 0;    // samples of the current step seen so far
    int ringPosition = 0;
    std::array<std::array<float, VeltraneMeterTimes::peakWindowSteps>, 2> stepPeaks {};
    std::array<float, 2> currentPeak {}, windowPeak {};
    std::array<float, 2> levelOf {}, levelDb { VeltraneMeterTimes::floorDb, VeltraneMeterTimes::floorDb };

    std::array<float, 2> blockPeak {}, held {}, vu {};
    std::array<std::int64_t, 2> holdCounter {};
};
