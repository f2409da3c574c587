#include "VeltranePeakVuMeter.h"
#include "VeltraneMeterTimes.h"

#include <algorithm>
#include <cmath>

void VeltranePeakVuMeter::reset() noexcept
{
    blockPeak.fill (VeltraneMeterTimes::floorDb);
    held.fill (VeltraneMeterTimes::floorDb);
    vu.fill (VeltraneMeterTimes::floorDb);
    holdCounter.fill (0);
}

void VeltranePeakVuMeter::update (const float* const* channels, int numChannels, int numSamples,
                                  double sampleRate, int speedIndex, bool updateVu) noexcept
{
    using namespace VeltraneMeterTimes;

    const double fs = std::max (sampleRate, 1.0);
    const int speed = clampSpeed (speedIndex);
    const int count = std::min (numChannels, 2);

    for (int ch = 0; ch < count; ++ch)
    {
        const auto c = (std::size_t) ch;
        float peak = 0.0f;

        for (int i = 0; i < numSamples; ++i)
            peak = std::max (peak, std::abs (channels[ch][i]));

        const float d = (numSamples >= 1 && peak > 0.0f) ? std::max (20.0f * std::log10 (peak), floorDb) : floorDb;
        blockPeak[c] = d;

        if (d >= held[c])
        {
            held[c] = d;
            holdCounter[c] = (std::int64_t) (holdSeconds * fs);
        }
        else if (holdCounter[c] > numSamples)
        {
            holdCounter[c] -= numSamples;
        }
        else
        {
            holdCounter[c] = 0;
            held[c] = std::max (d, (held[c] - floorDb) * (float) std::exp (-numSamples / (holdFallSeconds * fs)) + floorDb);
        }

        if (updateVu)
        {
            const double tau = d > vu[c] ? riseSeconds[(std::size_t) speed] : fallSeconds[(std::size_t) speed];
            vu[c] += approach (numSamples, fs, tau) * (d - vu[c]);
        }
    }
}
