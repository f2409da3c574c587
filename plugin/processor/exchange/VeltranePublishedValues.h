#pragma once

#include "processor/dsp/metering/VeltraneAutoGain.h"
#include "processor/dsp/metering/VeltraneSpectrumAnalyser.h"

#include <array>
#include <atomic>

// What the audio thread publishes for the editor and the tools: written there (the spectra
// by the spectrum worker), read anywhere without locks. Sides: 0 input, 1 output;
// channels: 0 left, 1 right; compressors: 0 A, 1 B.
struct VeltranePublishedValues
{
    static constexpr int historyLength = 512;   // compressor history entries, one per millisecond
    static constexpr int numSpectrumBands = VeltraneSpectrumAnalyser::numBands;

    // The rate prepareToPlay last set.
    std::atomic<double> sampleRate { 44100.0 };

    // Meters.
    std::atomic<float> blockPeakDb[2][2];
    std::atomic<float> peakHoldDb[2][2];
    std::atomic<float> vuLevelDb[2][2];
    std::atomic<float> gainReductionDb[2];      // <= 0

    // The largest gain reduction (dB, >= 0) over the last processed block; compressor B's
    // scales with the mix.
    std::array<std::atomic<float>, 2> lastBlockMaxGainReductionDb { { 0.0f, 0.0f } };

    // The compressor histories: rings whose write positions move after their entries.
    std::atomic<float> compressorLevelHistory[2][historyLength];
    std::atomic<float> compressorGainReductionHistory[2][historyLength];
    std::atomic<int> compressorHistoryWritePos[2];

    std::atomic<float> spectrumDb[2][numSpectrumBands];

    // Loudness; -70 is no reading.
    std::atomic<float> momentaryLufs { -70.0f }, shortTermLufs { -70.0f }, integratedLufs { -70.0f },
                       loudnessRangeLu { -70.0f }, maxSamplePeakDb { -70.0f }, maxTruePeakDb { -70.0f };
    std::atomic<bool> momentaryValid { false }, shortTermValid { false }, integratedValid { false };

    // Auto Gain's measurement and result. The editor also clears `engaged` when it cancels,
    // so that the lamp goes out before the next block confirms it.
    VeltraneAutoGain::Status autoGain;
};

static_assert (std::atomic<double>::is_always_lock_free && std::atomic<float>::is_always_lock_free
                   && std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free,
               "the published values are read and written without locks");
