#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "VeltraneAutoGain.h"
#include "VeltraneCompressor.h"
#include "VeltraneCompressorHistory.h"
#include "VeltraneCompressorSwitches.h"
#include "VeltraneDelayLine.h"
#include "VeltraneEditHistory.h"
#include "VeltraneGainReductionMeter.h"
#include "VeltraneLoudnessMeter.h"
#include "VeltranePeakVuMeter.h"
#include "VeltranePresenceGate.h"
#include "VeltraneSpectrumAnalyser.h"
#include "VeltraneSpectrumWorker.h"
#include "VeltraneInputFilters.h"
#include "VeltraneLinearSmoother.h"
#include "VeltraneOutputFilters.h"
#include "VeltraneParameterRefs.h"
#include "VeltraneShaper.h"

#include <array>
#include <atomic>
#include <vector>

// The channel strip: input fader, input filters, shaper, compressors A and B, mix,
// output filters, output fader and the power crossfade, with a constant latency of
// twice the look-ahead in every mode.
class VeltraneAudioProcessor : public juce::AudioProcessor
{
public:
    VeltraneAudioProcessor();
    ~VeltraneAudioProcessor() override;

    const juce::String getName() const override;

    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override;
    // Forgets the audio (delay lines, filter, shaper and compressor states) but keeps
    // the parameters, the meters and the loudness history.
    void reset() override;

    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    void processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    using juce::AudioProcessor::processBlock;
    using juce::AudioProcessor::processBlockBypassed;

    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;
    bool isMidiEffect() const override;

    // Defined beside the editor in the plug-in; an engine built alone offers none.
    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;

    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    static juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();
    static juce::NormalisableRange<float> makeFaderRange();

    // f: the look-ahead in samples; the reported latency is twice this.
    static int lookAheadForSampleRate (double sampleRate) noexcept;
    int getLookAheadSamples() const noexcept { return lookAhead; }
    double getCurrentSampleRate() const noexcept { return currentSampleRate; }
    // C: the longest chunk processed in one pass of the block frame.
    int getBlockCapacity() const noexcept { return capacity; }

    juce::AudioProcessorValueTreeState parameters;

    // Undo and redo of the window's edits; kept while the window closes and reopens.
    VeltraneEditHistory editHistory { *this };

    // The largest gain reduction (dB, >= 0) that compressor A and B showed over the
    // last processed block; compressor B's scales with the mix.
    std::array<std::atomic<float>, 2> lastBlockMaxGainReductionDb { { 0.0f, 0.0f } };

    //==============================================================================
    // The meter snapshot: written by the audio thread, read by the editor without locks.
    // Sides: 0 input, 1 output; channels: 0 left, 1 right.
    static constexpr int historyLength = 512;
    static constexpr int numSpectrumBands = VeltraneSpectrumAnalyser::numBands;

    std::atomic<float> blockPeakDb[2][2];
    std::atomic<float> peakHoldDb[2][2];
    std::atomic<float> vuLevelDb[2][2];
    std::atomic<float> gainReductionDb[2];              // <= 0, compressor A and B
    std::atomic<float> compressorLevelHistory[2][historyLength];
    std::atomic<float> compressorGainReductionHistory[2][historyLength];
    std::atomic<int> compressorHistoryWritePos[2];
    std::atomic<float> spectrumDb[2][numSpectrumBands];

    std::atomic<float> momentaryLufs { -70.0f }, shortTermLufs { -70.0f }, integratedLufs { -70.0f },
                       loudnessRangeLu { -70.0f }, maxSamplePeakDb { -70.0f }, maxTruePeakDb { -70.0f };
    std::atomic<bool> momentaryValid { false }, shortTermValid { false }, integratedValid { false };

    // Requests from the editor, consumed at the start of a block.
    std::atomic<bool> resetRequested { false };
    std::atomic<bool> loudnessResetRequested { false };
    std::atomic<bool> analyticsActive { false };
    std::atomic<bool> analyticsJustEnabled { false };

    // Auto Gain: the editor writes the command and the target.
    VeltraneAutoGain autoGain;
    std::atomic<int>& autoGainCommand { autoGain.command };
    std::atomic<bool>& autoGainMeasuring { autoGain.measuring };
    std::atomic<bool>& autoGainReady { autoGain.ready };
    std::atomic<bool>& autoGainEngaged { autoGain.engaged };
    std::atomic<float>& autoGainProgress { autoGain.progress };
    std::atomic<float>& autoGainOffsetDb { autoGain.offsetDb };
    std::atomic<float>& autoGainTargetDb { autoGain.targetDb };

    // Peak meters (and the VU when updateVu) of one side from a whole block.
    void updateMeterSide (const juce::AudioBuffer<float>& buffer, int side, int vuSpeedIndex, bool updateVu);
    // Every meter value, the Auto Gain state and the analysis views back to rest.
    void clearMeters() noexcept;
    void resetLoudnessMeasurements (bool alsoPeaks) noexcept;

    // The spectra are analysed on a worker thread; this analyses and publishes every
    // window still queued, on the calling thread (never the audio thread).
    void finishSpectrumAnalysis() { spectrumWorker.finishPending(); }

private:
    void process (juce::AudioBuffer<float>& buffer, bool hostBypassed) noexcept;
    void processChunk (float* const* channels, int numChannels, int numSamples) noexcept;
    void fillShaperControls (int numSamples) noexcept;
    void shapeCrossfade (float* const* channels, int numChannels, int numSamples) noexcept;
    void setSmootherTargets() noexcept;
    void snapSmoothers() noexcept;
    void setCompressorSettings (const VeltraneCompressorSwitches& chain) noexcept;
    void shapeChunk (float* const* channels, int numChannels, int numSamples) noexcept;

    void updateMeterSide (const float* const* channels, int numChannels, int numSamples,
                          int side, int vuSpeedIndex, bool updateVu) noexcept;
    bool checkPresence (const float* const* channels, int numChannels, int numSamples) noexcept;
    void publishMeterSide (int side, int numChannels, bool updateVu) noexcept;
    void feedLoudness (const float* const* channels, int numChannels) noexcept;
    void resetMeterValues() noexcept;
    void restartDisplay() noexcept;
    void clearAnalysis() noexcept;
    void publishLoudness() noexcept;
    void publishSpectra() noexcept;
    void writeHistoryStep (const VeltraneCompressorHistory::Step& step) noexcept;

    VeltraneParameterRefs params;

    double currentSampleRate = 44100.0;
    int lookAhead = 1;
    int capacity = 0;

    // Delay lines: compressor A input (f), compressor B input (f), detector (f),
    // the mix's dry signal (2f) and the raw input (2f).
    VeltraneDelayLine compressorADelay, compressorBDelay, detectorDelay, dryDelay, rawDelay;

    juce::AudioBuffer<float> stageWork;      // 10 x C: the compressors' and the mix's delayed signals
    juce::AudioBuffer<float> stageReduction; // 2 x C: per-sample gain reduction of A and B
    juce::AudioBuffer<float> delayedRaw;   // 2 x C
    juce::AudioBuffer<float> detector;     // 2 x C, after the shaper
    juce::AudioBuffer<float> filtered;     // 4 x C: main L, main R, detector L, detector R
    std::vector<float> shaperWet, shaperDrive;

    VeltraneInputFilters inputFilters;
    VeltraneShaper shaper;
    int shaperCharacter = 0, previousCharacter = 0;
    bool shaperWasIdle = true;
    std::array<VeltraneCompressor, 2> compressors;
    std::array<float, 2> blockMaxReduction {};
    VeltraneOutputFilters outputFilters;

    // Metering.
    std::array<VeltranePeakVuMeter, 2> meterSides;
    std::array<VeltraneGainReductionMeter, 2> reductionMeters;
    VeltraneCompressorHistory history;
    VeltraneLoudnessMeter loudness;
    VeltraneSpectrumAnalyser spectrum;        // the audio thread's rings and hop
    VeltraneSpectrumWorker spectrumWorker { spectrumDb, &analyticsActive };
    VeltranePresenceGate presence;
    bool analysisAtRest = false; // spectra at -60 and histories at 0, nothing fed since

    VeltraneLinearSmoother inputGainSmoother, outputGainSmoother, mixSmoother,
                           shaperWetSmoother, powerSmoother, shaperDriveSmoother;
    // Switches ramped beyond the parameters: the host's bypass (crossfade to the
    // delayed input over the power fade's time), the shaper running at all (so that
    // drive reaching 0 fades the shaped path out) and a change of character.
    VeltraneLinearSmoother hostBypassSmoother, shaperActiveSmoother, characterFadeSmoother;
    bool snapCharacter = true;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VeltraneAudioProcessor)
};
