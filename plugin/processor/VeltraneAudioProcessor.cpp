#include "VeltraneAudioProcessor.h"
#include "VeltraneGainLaw.h"
#include "VeltraneNonFiniteGuard.h"
#include "VeltraneParameterReading.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float onOffThreshold = 0.0001f;
constexpr int minimumCapacity = 16384;

float load (const std::atomic<float>* value) noexcept
{
    return value->load (std::memory_order_relaxed);
}
} // namespace

VeltraneAudioProcessor::VeltraneAudioProcessor()
    : juce::AudioProcessor (BusesProperties()
                                .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                .withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      parameters (*this, nullptr, juce::Identifier ("VELTRANE"), createParameterLayout()),
      params (parameters)
{
    // Hosts and validators may ask for the latency before the first prepareToPlay.
    lookAhead = lookAheadForSampleRate (currentSampleRate);
    setLatencySamples (2 * lookAhead);

    clearMeters();
    publishLoudness();
}

VeltraneAudioProcessor::~VeltraneAudioProcessor() = default;

const juce::String VeltraneAudioProcessor::getName() const { return "QV Veltrane"; }

double VeltraneAudioProcessor::getTailLengthSeconds() const { return 0.0; }
bool VeltraneAudioProcessor::acceptsMidi() const { return false; }
bool VeltraneAudioProcessor::producesMidi() const { return false; }
bool VeltraneAudioProcessor::isMidiEffect() const { return false; }

bool VeltraneAudioProcessor::hasEditor() const { return true; }

int VeltraneAudioProcessor::getNumPrograms() { return 1; }
int VeltraneAudioProcessor::getCurrentProgram() { return 0; }
void VeltraneAudioProcessor::setCurrentProgram (int) {}
const juce::String VeltraneAudioProcessor::getProgramName (int) { return {}; }
void VeltraneAudioProcessor::changeProgramName (int, const juce::String&) {}

bool VeltraneAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto in = layouts.getMainInputChannelSet();
    const auto out = layouts.getMainOutputChannelSet();

    return in == out
        && (out == juce::AudioChannelSet::mono() || out == juce::AudioChannelSet::stereo());
}

int VeltraneAudioProcessor::lookAheadForSampleRate (double sampleRate) noexcept
{
    // Round to nearest, halves to even.
    return std::max (1, (int) std::nearbyint (0.003 * sampleRate));
}

void VeltraneAudioProcessor::releaseResources() {}

void VeltraneAudioProcessor::prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock)
{
    // 1. Sample rate; every shaper character recomputes on first use.
    currentSampleRate = sampleRate > 0.0 ? sampleRate : 44100.0;
    shaper.prepare (currentSampleRate);

    // 2. Look-ahead and block capacity.
    lookAhead = lookAheadForSampleRate (currentSampleRate);
    capacity = std::max (maximumExpectedSamplesPerBlock, minimumCapacity);

    // 3. Work buffers and delay lines.
    delayedRaw.setSize (2, capacity, false, true, false);
    detector.setSize (2, capacity, false, true, false);
    filtered.setSize (4, capacity, false, true, false);
    stageWork.setSize (10, capacity, false, true, false);
    stageReduction.setSize (2, capacity, false, true, false);
    delayedRaw.clear();
    detector.clear();
    filtered.clear();

    compressorADelay.prepare (lookAhead + 1);
    compressorBDelay.prepare (lookAhead + 1);
    detectorDelay.prepare (lookAhead + 1);
    dryDelay.prepare (2 * lookAhead + 1);
    rawDelay.prepare (2 * lookAhead + 1);

    // 4. Latency.
    setLatencySamples (2 * lookAhead);

    // 6. Input and output filters at rest with cleared state; their smoothers snap to
    //    the current cutoffs. Compressors start with no reduction.
    inputFilters.prepare (currentSampleRate, load (params.inputHP), load (params.inputLP));
    outputFilters.prepare (currentSampleRate, load (params.outputHP), load (params.outputLP));

    for (auto& compressor : compressors)
        compressor.prepare (currentSampleRate);

    for (auto& reduction : lastBlockMaxGainReductionDb)
        reduction.store (0.0f, std::memory_order_relaxed);

    // 5. Analysers: history step, spectrum rings and window, loudness windows.
    history.setStepLength (std::max (1, (int) std::lround (0.001 * currentSampleRate)));
    clearAnalysis();
    spectrum.prepare (currentSampleRate);
    publishSpectra();
    loudness.prepare (currentSampleRate);
    resetLoudnessMeasurements (true);

    // 7. Smoothers snap to the current parameters; the control vectors hold their values.
    snapSmoothers();
    shaperWet.assign ((size_t) capacity, shaperWetSmoother.getCurrentValue());
    shaperDrive.assign ((size_t) capacity, shaperDriveSmoother.getCurrentValue());
}

void VeltraneAudioProcessor::snapSmoothers() noexcept
{
    const auto fs = currentSampleRate;
    const auto samplesFor = [fs] (double seconds) { return (int) std::floor (seconds * fs); };

    inputGainSmoother.setRampLength (samplesFor (0.01));
    outputGainSmoother.setRampLength (samplesFor (0.01));
    mixSmoother.setRampLength (samplesFor (0.03));
    shaperWetSmoother.setRampLength (samplesFor (0.03));
    powerSmoother.setRampLength (samplesFor (0.03));
    shaperDriveSmoother.setRampLength (samplesFor (0.02));

    setSmootherTargets();

    for (auto* s : { &inputGainSmoother, &outputGainSmoother, &mixSmoother,
                     &shaperWetSmoother, &powerSmoother, &shaperDriveSmoother })
        s->setCurrentAndTargetValue (s->getTargetValue());
}

void VeltraneAudioProcessor::setSmootherTargets() noexcept
{
    const bool enabled = VeltraneParameterReading::isOn (load (params.enabled));
    const float mixAmount = load (params.mix) / 100.0f;
    const bool chainOn = enabled && mixAmount > onOffThreshold;

    inputGainSmoother.setTargetValue (VeltraneGainLaw::faderGain (load (params.inputGain)));
    outputGainSmoother.setTargetValue (VeltraneGainLaw::faderGain (load (params.outputGain)));
    mixSmoother.setTargetValue (mixAmount);
    shaperWetSmoother.setTargetValue (chainOn ? 1.0f : 0.0f);
    powerSmoother.setTargetValue (enabled ? 1.0f : 0.0f);
    shaperDriveSmoother.setTargetValue (load (params.inputDrive) / 100.0f);

    inputFilters.setTargets (load (params.inputHP), load (params.inputLP), chainOn,
                             VeltraneParameterReading::isOn (load (params.inputHPSidechain)),
                             VeltraneParameterReading::isOn (load (params.inputLPSidechain)));
    outputFilters.setTargets (load (params.outputHP), load (params.outputLP), chainOn);
    shaperCharacter = VeltraneShaper::characterIndex (load (params.driveType));
    setCompressorSettings (chainOn);
}

void VeltraneAudioProcessor::setCompressorSettings (bool chainOn) noexcept
{
    using VeltraneParameterReading::isOn;
    using VeltraneParameterReading::choiceIndex;

    struct Controls
    {
        std::atomic<float>* bypassed, *autoMakeup, *ratio, *threshold, *makeup, *attack, *release;
    };

    const std::array<Controls, 2> controls { {
        { params.compressorABypassed, params.compressorAAutoMakeup, params.compressorARatio,
          params.compressorAThreshold, params.compressorAMakeup, params.compressorAAttack, params.compressorARelease },
        { params.compressorBBypassed, params.compressorBAutoMakeup, params.compressorBRatio,
          params.compressorBThreshold, params.compressorBMakeup, params.compressorBAttack, params.compressorBRelease },
    } };

    for (size_t r = 0; r < compressors.size(); ++r)
    {
        const auto& c = controls[r];
        VeltraneCompressor::Settings settings;
        settings.thresholdPosition = load (c.threshold);
        settings.ratioIndex = choiceIndex (load (c.ratio), VeltraneCompressor::numRatios);
        settings.attackPosition = load (c.attack);
        settings.releasePosition = load (c.release);
        settings.makeupDb = load (c.makeup);
        settings.automaticMakeup = isOn (load (c.autoMakeup));
        settings.active = chainOn && ! isOn (load (c.bypassed));
        compressors[r].setSettings (settings);
    }
}

void VeltraneAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    juce::ScopedNoDenormals noDenormals;

    if (capacity <= 0) // not prepared yet: leave the audio as it is
        return;

    const int numSamples = buffer.getNumSamples();
    const int numChannels = std::min (buffer.getNumChannels(), 2);

    // A NaN or infinity from the host enters nothing: it is heard as silence.
    for (int k = 0; k < numChannels; ++k)
        VeltraneNonFiniteGuard::replaceNonFinite (buffer.getWritePointer (k), numSamples);

    blockMaxReduction.fill (0.0f);

    // A block longer than the prepared capacity runs through the frame in chunks.
    for (int offset = 0; offset < numSamples; offset += capacity)
    {
        const int length = std::min (capacity, numSamples - offset);
        float* channels[2] = { nullptr, nullptr };

        for (int k = 0; k < numChannels; ++k)
            channels[k] = buffer.getWritePointer (k) + offset;

        processChunk (channels, numChannels, length);
    }

    for (size_t r = 0; r < blockMaxReduction.size(); ++r)
        lastBlockMaxGainReductionDb[r].store (blockMaxReduction[r], std::memory_order_relaxed);
}

void VeltraneAudioProcessor::processChunk (float* const* channels, int numChannels, int numSamples) noexcept
{
    // 1. The editor's full reset.
    if (resetRequested.exchange (false))
    {
        clearMeters();
        resetLoudnessMeasurements (true);
    }

    // 2. Auto Gain command.
    autoGain.serveCommand();

    // 3. Power: fully off once the crossfade has reached the dry signal.
    const bool enabled = VeltraneParameterReading::isOn (load (params.enabled));
    powerSmoother.setTargetValue (enabled ? 1.0f : 0.0f);

    if (! enabled && powerSmoother.getCurrentValue() <= onOffThreshold)
    {
        passThroughRawDelay (channels, numChannels, numSamples);
        clearMeters();
        return;
    }

    // 4. Analytics view: opening it clears the analysis views.
    const bool analytics = analyticsActive.load (std::memory_order_relaxed);

    if (analytics && analyticsJustEnabled.exchange (false))
        clearAnalysis();

    // 5. Parameters, once per block; compressor activity is decided here.
    setSmootherTargets();
    const int vuSpeed = VeltraneParameterReading::choiceIndex (load (params.vuSpeed), 3);

    // 6. Input presence (and the restart after five seconds of silence).
    const bool present = checkPresence (channels, numChannels, numSamples);
    const bool analysing = analytics && present;
    analysisAtRest = analysisAtRest && ! analysing;
    const bool meteringReduction = present && ! analytics;

    if (analysing)
        spectrum.writeInputMean (channels, numChannels, numSamples);

    for (int r = 0; r < 2; ++r)
    {
        if (! compressors[(size_t) r].isActive())
        {
            reductionMeters[(size_t) r].reset();
            gainReductionDb[r].store (0.0f, std::memory_order_relaxed);
        }

        reductionMeters[(size_t) r].setTimes (currentSampleRate, vuSpeed);
    }

    // Input stage: raw-input delay, input gain, input filters on the main and the
    // detector path.
    auto* const* raw = delayedRaw.getArrayOfWritePointers();
    auto* const* paths = filtered.getArrayOfWritePointers();

    // Stages that stay out of the signal for the whole block are skipped; they would
    // pass every sample unchanged.
    const bool inputFiltersIdle = inputFilters.isIdle();
    const bool shaperIdle = VeltraneShaper::isBypassed (shaperDriveSmoother.isSmoothing() ? 1.0f : shaperDriveSmoother.getCurrentValue(),
                                                        shaperWetSmoother.isSmoothing() ? 1.0f : shaperWetSmoother.getCurrentValue());

    const bool shaperSteady = ! shaperDriveSmoother.isSmoothing() && ! shaperWetSmoother.isSmoothing();

    if (! inputFiltersIdle)
        inputFilters.beginBlock (numChannels);

    for (int j = 0; j < numSamples; ++j)
    {
        const float gain = inputGainSmoother.getNextValue();
        shaperWet[(size_t) j] = shaperWetSmoother.getNextValue();
        shaperDrive[(size_t) j] = shaperDriveSmoother.getNextValue();

        if (! inputFiltersIdle)
            inputFilters.advance();

        for (int k = 0; k < numChannels; ++k)
        {
            const float x = channels[k][j];
            raw[k][j] = rawDelay.push (k, x);

            const float gained = x * gain;

            if (inputFiltersIdle)
            {
                paths[k][j] = paths[k + 2][j] = gained;
                continue;
            }

            const auto filteredPaths = inputFilters.process (k, gained);
            paths[k][j] = filteredPaths.main;
            paths[k + 2][j] = filteredPaths.detector;
        }

        rawDelay.advance();
    }

    if (! inputFiltersIdle)
        inputFilters.endBlock (numChannels);

    // Shaper: the main path goes back into the buffer, the detector path on.
    if (shaperIdle)
    {
        auto* const* det = detector.getArrayOfWritePointers();

        for (int k = 0; k < numChannels; ++k)
        {
            std::copy (paths[k], paths[k] + numSamples, channels[k]);
            std::copy (paths[k + 2], paths[k + 2] + numSamples, det[k]);
        }
    }
    else if (shaperSteady)
    {
        // Constant drive and wet: each slot runs as one pass (slots are independent).
        auto* const* det = detector.getArrayOfWritePointers();
        const float c = shaperDrive[0], w = shaperWet[0];

        // A detector slot in the main slot's state with the same input follows it exactly;
        // every other slot is shaped in one pass.
        bool twins[2] = { false, false };
        int slots[4] {};
        const float* ins[4] {};
        float* outs[4] {};
        int count = 0;

        for (int k = 0; k < numChannels; ++k)
        {
            twins[k] = shaper.slotsMatch (k, k + 2, shaperCharacter)
                    && std::equal (paths[k], paths[k] + numSamples, paths[k + 2]);
            slots[count] = k;
            ins[count] = paths[k];
            outs[count++] = channels[k];
        }

        for (int k = 0; k < numChannels; ++k)
        {
            if (! twins[k])
            {
                slots[count] = k + 2;
                ins[count] = paths[k + 2];
                outs[count++] = det[k];
            }
        }

        shaper.shapeBlocks (slots, ins, outs, count, shaperCharacter, numSamples, c, w);

        for (int k = 0; k < numChannels; ++k)
        {
            if (twins[k])
            {
                shaper.followSlot (k, k + 2, shaperCharacter, c, w);
                std::copy (channels[k], channels[k] + numSamples, det[k]);
            }
        }
    }
    else
    {
        shapeChunk (channels, numChannels, numSamples);
    }

    // 9. Input meters, after input gain, input filters and shaper.
    if (present)
        updateMeterSide (channels, numChannels, numSamples, 0, vuSpeed, ! analytics);

    const bool measuring = autoGain.isMeasuring();

    // 10. Compression and output stage.
    auto* const* det = detector.getArrayOfWritePointers();
    auto& compressorA = compressors[0];
    auto& compressorB = compressors[1];
    const bool activeA = compressorA.isActive();
    const bool activeB = compressorB.isActive();
    const bool aheadA = compressorA.detectsAhead();
    const bool aheadB = compressorB.detectsAhead();
    const bool outputFiltersIdle = outputFilters.isIdle();
    float maxReductionA = blockMaxReduction[0], maxReductionB = blockMaxReduction[1];

    // Stage by stage over the whole chunk: the delays, compressor A, compressor B.
    auto* const* work = stageWork.getArrayOfWritePointers();
    float* inA[2] = { work[0], work[1] };
    float* detectorDelayed[2] = { work[2], work[3] };
    float* outA[2] = { work[4], work[5] };
    float* outB[2] = { work[6], work[7] };
    float* dryDelayed[2] = { work[8], work[9] };
    float* reductionsA = stageReduction.getWritePointer (0);
    float* reductionsB = stageReduction.getWritePointer (1);

    compressorADelay.process (channels, inA, numChannels, numSamples);
    detectorDelay.process (det, detectorDelayed, numChannels, numSamples);
    compressorA.processBlock (inA, aheadA ? det : detectorDelayed, outA, reductionsA, numChannels, numSamples);
    compressorBDelay.process (outA, outB, numChannels, numSamples);
    compressorB.processBlock (outB, aheadB ? outA : outB, outB, reductionsB, numChannels, numSamples);
    dryDelay.process (channels, dryDelayed, numChannels, numSamples);

    for (int j = 0; j < numSamples; ++j)
    {
        const float mixAmount = mixSmoother.getNextValue();
        const float outputGain = outputGainSmoother.getNextValue();
        const float power = powerSmoother.getNextValue();

        if (! outputFiltersIdle)
            outputFilters.advance();

        for (int k = 0; k < numChannels; ++k)
        {
            const float shaped = channels[k][j];
            const float outputA = outA[k][j];
            const float outputB = outB[k][j];

            // Parallel mix against the post-shaper signal delayed by 2f.
            const float dry = dryDelayed[k][j];
            const float mixed = dry + mixAmount * (outputB - dry);

            const float filteredOut = outputFiltersIdle ? mixed : outputFilters.process (k, mixed);

            if (measuring)
                autoGain.track (filteredOut);

            if (analysing)
                history.trackLevels (shaped, outputA);

            const float out = filteredOut * outputGain;
            const float z = raw[k][j];
            channels[k][j] = z + power * (out - z);
        }

        float reductionA = 0.0f, reductionB = 0.0f;

        if (activeA)
        {
            reductionA = reductionsA[j];
            maxReductionA = std::max (maxReductionA, reductionA);
        }

        if (activeB)
        {
            reductionB = reductionsB[j] * mixAmount;
            maxReductionB = std::max (maxReductionB, reductionB);
        }

        if (meteringReduction)
        {
            reductionMeters[0].update (reductionA);
            reductionMeters[1].update (reductionB);
        }
        else if (analysing)
        {
            VeltraneCompressorHistory::Step step;
            if (history.endSample (reductionA, reductionB, step))
                writeHistoryStep (step);
        }

    }

    blockMaxReduction = { maxReductionA, maxReductionB };

    // The meters run per sample; the editor sees where they stand at the end of the block.
    if (meteringReduction)
        for (int r = 0; r < 2; ++r)
            gainReductionDb[r].store (-reductionMeters[(size_t) r].get(), std::memory_order_relaxed);

    // 11. Spectrum analysis when a hop is due; Auto Gain completion.
    if (analysing)
    {
        spectrum.writeOutputMean (channels, numChannels, numSamples);
        spectrum.advance (numSamples);

        if (spectrum.analyseIfDue())
            publishSpectra();
    }

    autoGain.finishBlock (currentSampleRate, numChannels);

    // 12. Output meters and loudness, while the input is present.
    if (present)
    {
        updateMeterSide (channels, numChannels, numSamples, 1, vuSpeed, ! analytics);

        if (loudnessResetRequested.exchange (false))
            resetLoudnessMeasurements (true);

        loudness.process (channels, numChannels, numSamples);
        publishLoudness();
    }
}

void VeltraneAudioProcessor::shapeChunk (float* const* channels, int numChannels, int numSamples) noexcept
{
    auto* const* paths = filtered.getArrayOfWritePointers();
    auto* const* det = detector.getArrayOfWritePointers();
    const int character = shaperCharacter;

    // Slot order per sample: main left, detector left, then main right, detector right.
    for (int j = 0; j < numSamples; ++j)
    {
        const float c = shaperDrive[(size_t) j];
        const float w = shaperWet[(size_t) j];

        for (int k = 0; k < numChannels; ++k)
        {
            channels[k][j] = shaper.shapeSample (k, character, paths[k][j], c, w);
            det[k][j] = shaper.shapeSample (k + 2, character, paths[k + 2][j], c, w);
        }
    }
}

void VeltraneAudioProcessor::passThroughRawDelay (float* const* channels, int numChannels, int numSamples) noexcept
{
    for (int j = 0; j < numSamples; ++j)
    {
        for (int k = 0; k < numChannels; ++k)
            channels[k][j] = rawDelay.push (k, channels[k][j]);

        rawDelay.advance();
    }
}

void VeltraneAudioProcessor::processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    juce::ScopedNoDenormals noDenormals;

    const int numSamples = buffer.getNumSamples();

    if (rawDelay.getLength() < 2 || numSamples <= 0)
        return;

    const int numChannels = std::min (buffer.getNumChannels(), 2);
    float* channels[2] = { nullptr, nullptr };

    for (int k = 0; k < numChannels; ++k)
        channels[k] = buffer.getWritePointer (k);

    passThroughRawDelay (channels, numChannels, numSamples);
}

//==============================================================================
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new VeltraneAudioProcessor();
}
