/*
 * Turns audio into dB readings in fixed steps of audio time. update() cuts each block into pieces
 * no longer than what the current step still needs and keeps a running peak per channel in
 * currentPeak. `filled` carries a partial step over to the next block. completeStep() moves each
 * finished step's peak into a 25-slot ring per channel and drives the hold and VU ballistics from
 * the ring's maximum. prepare() ties every coefficient to the step length, so it must run again
 * whenever the rate changes.
 */
#include "processor/dsp/metering/VeltranePeakVuMeter.h"

#include "processor/dsp/metering/VeltranePeakScan.h"

#include <algorithm>
#include <cmath>

void VeltranePeakVuMeter::prepare (double sampleRate) noexcept
{
    using namespace VeltraneMeterTimes;

    const double fs = std::max (sampleRate, 1.0);
    // At 48 kHz this gives a step of 48 samples, a holdLength of 240000 samples and a holdFall of
    // exp(-48/8640) ≈ 0.9945 per step. The minimum step of 1 keeps the loop in update() moving.
    step = std::max (1, (int) std::lround (stepSeconds * fs));
    holdLength = (std::int64_t) (holdSeconds * fs);
    holdFall = (float) std::exp (-step / (holdFallSeconds * fs));

    for (size_t speed = 0; speed < rise.size(); ++speed)
    {
        // These shares apply per step, not per sample: the NORMAL rise at 48 kHz is 1 -
        // exp(-48/5760) ≈ 0.0083 of the remaining gap each millisecond.
        rise[speed] = approach (step, fs, riseSeconds[speed]);
        fall[speed] = approach (step, fs, fallSeconds[speed]);
    }

    reset();
}

void VeltranePeakVuMeter::reset() noexcept
{
    blockPeak.fill (VeltraneMeterTimes::floorDb);
    held.fill (VeltraneMeterTimes::floorDb);
    vu.fill (VeltraneMeterTimes::floorDb);
    holdCounter.fill (0);

    filled = 0;
    ringPosition = 0;
    currentPeak.fill (0.0f);
    levelOf.fill (0.0f);
    windowPeak.fill (0.0f);
    levelDb.fill (VeltraneMeterTimes::floorDb);

    for (auto& ring : stepPeaks)
        ring.fill (0.0f);
}

void VeltranePeakVuMeter::update (const float* const* channels, int numChannels, int numSamples,
                                  int speedIndex, bool updateVu) noexcept
{
    const int speed = VeltraneMeterTimes::clampSpeed (speedIndex);
    const int count = std::min (numChannels, 2);

    for (int done = 0; done < numSamples;)
    {
        // With step 48 and filled 0, a 100-sample block completes two steps and leaves filled = 4,
        // so the next block's first piece is 44 samples.
        const int length = std::min (step - filled, numSamples - done);

        for (int ch = 0; ch < count; ++ch)
            currentPeak[(size_t) ch] = VeltranePeakScan::absoluteMaximum (channels[ch] + done, length,
                                                                          currentPeak[(size_t) ch]);

        done += length;
        filled += length;

        if (filled == step)
            completeStep (count, speed, updateVu);
    }
}

void VeltranePeakVuMeter::completeStep (int numChannels, int speed, bool updateVu) noexcept
{
    using VeltraneMeterTimes::floorDb;

    for (int ch = 0; ch < numChannels; ++ch)
    {
        const auto c = (size_t) ch;
        auto& ring = stepPeaks[c];
        auto& slot = ring[(size_t) ringPosition];
        const float leaving = slot, entering = currentPeak[c];
        slot = entering;
        currentPeak[c] = 0.0f;

        // The window's peak changes only when a larger step enters or its own step leaves.
        float peak = windowPeak[c];

        // The ring already holds the entering peak here, so the rescan of all 25 slots happens
        // only when the step that held the maximum leaves.
        if (entering >= peak)
            peak = entering;
        else if (leaving >= peak)
            peak = VeltranePeakScan::absoluteMaximum (ring.data(), (int) ring.size());

        windowPeak[c] = peak;

        // The window's peak often stays for many steps: its level is worked out once.
        if (peak != levelOf[c])
        {
            levelOf[c] = peak;
            levelDb[c] = peak > 0.0f ? std::max (20.0f * std::log10 (peak), floorDb) : floorDb;
        }

        const float d = levelDb[c];
        blockPeak[c] = d;

        // holdCounter counts samples and drops by one step per call, so the held peak stays put
        // for holdLength samples after the last rise.
        if (d >= held[c])
        {
            held[c] = d;
            holdCounter[c] = holdLength;
        }
        else if (holdCounter[c] > step)
        {
            holdCounter[c] -= step;
        }
        else
        {
            holdCounter[c] = 0;
            // After the hold, the distance above the floor shrinks by holdFall each step, but the
            // held level never drops below the current level. Example at 48 kHz: -10 dB becomes
            // -60 + 50 × 0.9945 ≈ -10.28 dB.
            held[c] = std::max (d, (held[c] - floorDb) * holdFall + floorDb);
        }

        // With updateVu false the VU level stays where it is while the peak and hold readings
        // still advance.
        if (updateVu)
            vu[c] += (d > vu[c] ? rise[(size_t) speed] : fall[(size_t) speed]) * (d - vu[c]);
    }

    filled = 0;
    // Both channels share one ring position, so the slot about to be overwritten always holds the
    // step from 25 steps ago.
    ringPosition = (ringPosition + 1) % VeltraneMeterTimes::peakWindowSteps;
}
