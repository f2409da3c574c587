#include "VeltraneAudioProcessor.h"
#include "VeltraneMeterTimes.h"

#include <algorithm>
#include <cmath>

// The meter snapshot: peak and VU meters, gain-reduction meters, compressor histories,
// loudness and spectrum publishing, and the resets between them.

namespace
{
constexpr float presenceThreshold = 0.00001f;
constexpr juce::uint32 restartAfterMs = 5000;

void storeAll (std::atomic<float>* values, int count, float value) noexcept
{
    for (int i = 0; i < count; ++i)
        values[i].store (value, std::memory_order_relaxed);
}
} // namespace

void VeltraneAudioProcessor::updateMeterSide (const juce::AudioBuffer<float>& buffer, int side,
                                              int vuSpeedIndex, bool updateVu)
{
    updateMeterSide (buffer.getArrayOfReadPointers(), buffer.getNumChannels(), buffer.getNumSamples(),
                     side, vuSpeedIndex, updateVu);
}

void VeltraneAudioProcessor::updateMeterSide (const float* const* channels, int numChannels, int numSamples,
                                              int side, int vuSpeedIndex, bool updateVu) noexcept
{
    auto& meter = meterSides[(size_t) side];
    meter.update (channels, numChannels, numSamples, currentSampleRate, vuSpeedIndex, updateVu);

    for (int ch = 0; ch < std::min (numChannels, 2); ++ch)
    {
        blockPeakDb[side][ch].store (meter.blockPeakDb (ch), std::memory_order_relaxed);
        peakHoldDb[side][ch].store (meter.peakHoldDb (ch), std::memory_order_relaxed);

        if (updateVu)
            vuLevelDb[side][ch].store (meter.vuLevelDb (ch), std::memory_order_relaxed);
    }
}

bool VeltraneAudioProcessor::checkPresence (const float* const* channels, int numChannels, int numSamples) noexcept
{
    float peak = 0.0f;

    for (int k = 0; k < numChannels; ++k)
    {
        const auto range = juce::FloatVectorOperations::findMinAndMax (channels[k], numSamples);
        peak = std::max ({ peak, range.getEnd(), -range.getStart() });
    }

    if (! (peak > presenceThreshold))
    {
        history.clear();
        return false;
    }

    const auto now = millisecondClock();

    if (hasBeenPresent && (juce::uint32) (now - lastPresentMs) >= restartAfterMs)
        restartDisplay();

    hasBeenPresent = true;
    lastPresentMs = now;
    return true;
}

void VeltraneAudioProcessor::resetMeterValues() noexcept
{
    for (auto& side : meterSides)
        side.reset();

    for (int side = 0; side < 2; ++side)
    {
        storeAll (blockPeakDb[side], 2, VeltraneMeterTimes::floorDb);
        storeAll (peakHoldDb[side], 2, VeltraneMeterTimes::floorDb);
        storeAll (vuLevelDb[side], 2, VeltraneMeterTimes::floorDb);
    }

    for (auto& meter : reductionMeters)
        meter.reset();

    storeAll (gainReductionDb, 2, 0.0f);
}

void VeltraneAudioProcessor::restartDisplay() noexcept
{
    resetMeterValues();
    clearAnalysis();
    resetLoudnessMeasurements (false);
}

void VeltraneAudioProcessor::clearAnalysis() noexcept
{
    // Only an analysing block changes the views; while fully off this runs every block.
    if (analysisAtRest)
        return;

    spectrum.clear();
    publishSpectra();
    history.clear();

    for (int r = 0; r < 2; ++r)
    {
        storeAll (compressorLevelHistory[r], historyLength, 0.0f);
        storeAll (compressorGainReductionHistory[r], historyLength, 0.0f);
        compressorHistoryWritePos[r].store (0, std::memory_order_relaxed);
    }

    analysisAtRest = true;
}

void VeltraneAudioProcessor::clearMeters() noexcept
{
    hasBeenPresent = false;
    lastPresentMs = 0;
    resetMeterValues();

    for (auto& compressor : compressors)
        compressor.reset();

    loudness.clearReadouts();
    for (auto* value : { &momentaryLufs, &shortTermLufs, &integratedLufs, &loudnessRangeLu,
                         &maxSamplePeakDb, &maxTruePeakDb })
        value->store (VeltraneLoudnessMeter::noReading, std::memory_order_relaxed);

    autoGain.clear();
    clearAnalysis();
}

void VeltraneAudioProcessor::resetLoudnessMeasurements (bool alsoPeaks) noexcept
{
    loudness.reset (alsoPeaks);
    publishLoudness();
}

void VeltraneAudioProcessor::publishLoudness() noexcept
{
    constexpr auto relaxed = std::memory_order_relaxed;
    momentaryLufs.store (loudness.momentary(), relaxed);
    shortTermLufs.store (loudness.shortTerm(), relaxed);
    integratedLufs.store (loudness.integrated(), relaxed);
    loudnessRangeLu.store (loudness.loudnessRange(), relaxed);
    maxSamplePeakDb.store (loudness.maxSamplePeakDb(), relaxed);
    maxTruePeakDb.store (loudness.maxTruePeakDb(), relaxed);
    momentaryValid.store (loudness.momentaryValid(), relaxed);
    shortTermValid.store (loudness.shortTermValid(), relaxed);
    integratedValid.store (loudness.integratedValid(), relaxed);
}

void VeltraneAudioProcessor::publishSpectra() noexcept
{
    for (int side = 0; side < 2; ++side)
    {
        const float* values = spectrum.spectrum (side);

        for (int i = 0; i < numSpectrumBands; ++i)
            spectrumDb[side][i].store (values[i], std::memory_order_relaxed);
    }
}

void VeltraneAudioProcessor::writeHistoryStep (const VeltraneCompressorHistory::Step& step) noexcept
{
    constexpr auto relaxed = std::memory_order_relaxed;
    const int p = compressorHistoryWritePos[0].load (relaxed);

    compressorLevelHistory[0][p].store (step.levelA, relaxed);
    compressorGainReductionHistory[0][p].store (step.reductionA, relaxed);
    compressorLevelHistory[1][p].store (step.levelB, relaxed);
    compressorGainReductionHistory[1][p].store (step.reductionB, relaxed);

    // The positions move only after the step's elements are in place.
    const int next = (p + 1) % historyLength;
    compressorHistoryWritePos[0].store (next, std::memory_order_release);
    compressorHistoryWritePos[1].store (next, std::memory_order_release);
}
