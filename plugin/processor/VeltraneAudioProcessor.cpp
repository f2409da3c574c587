#include "VeltraneAudioProcessor.h"
#include "VeltraneGainLaw.h"
#include "VeltraneNonFiniteGuard.h"
#include "VeltraneParameterReading.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float onOffThreshold = 0.0001f;
constexpr float shaperOffDrive = 0.000001f;
// The drive the shaper keeps running with while it fades out after the drive reached 0.
constexpr float shaperFadingDrive = 0.000002f;
// Work buffers are sized to the host's block; longer blocks run in chunks.
constexpr int minimumCapacity = 256;
constexpr double powerFadeSeconds = 0.03;
constexpr double shaperSwitchSeconds = 0.02;
constexpr double characterFadeSeconds = 0.05;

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
    spectrumWorker.prepare (currentSampleRate, spectrum);
    spectrumWorker.start();
    publishSpectra();
    loudness.prepare (currentSampleRate);
    resetLoudnessMeasurements (true);
    presence.prepare (currentSampleRate, capacity);
    for (auto& side : meterSides)
        side.prepare (currentSampleRate);
    resetMeterValues();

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
    powerSmoother.setRampLength (samplesFor (powerFadeSeconds));
    shaperDriveSmoother.setRampLength (samplesFor (0.02));
    hostBypassSmoother.setRampLength (samplesFor (powerFadeSeconds));
    shaperActiveSmoother.setRampLength (samplesFor (shaperSwitchSeconds));
    characterFadeSmoother.setRampLength (samplesFor (characterFadeSeconds));

    snapCharacter = true;
    setSmootherTargets();

    for (auto* s : { &inputGainSmoother, &outputGainSmoother, &mixSmoother, &shaperWetSmoother, &powerSmoother,
                     &shaperDriveSmoother, &hostBypassSmoother, &shaperActiveSmoother, &characterFadeSmoother })
        s->setCurrentAndTargetValue (s->getTargetValue());
}

void VeltraneAudioProcessor::reset()
{
    for (auto* line : { &compressorADelay, &compressorBDelay, &detectorDelay, &dryDelay, &rawDelay })
        line->clear();

    inputFilters.reset();
    outputFilters.reset();
    shaper.reset();
    shaperWasIdle = true;

    for (auto& compressor : compressors)
        compressor.reset();

    if (capacity > 0)
        snapSmoothers();
}

void VeltraneAudioProcessor::setSmootherTargets() noexcept
{
    const bool enabled = VeltraneParameterReading::isOn (load (params.enabled));
    const float mixAmount = load (params.mix) / 100.0f;
    const VeltraneCompressorSwitches chain { load (params.enabled), mixAmount };
    const bool chainOn = chain.chainRunning();

    inputGainSmoother.setTargetValue (VeltraneGainLaw::faderGain (load (params.inputGain)));
    outputGainSmoother.setTargetValue (VeltraneGainLaw::faderGain (load (params.outputGain)));
    mixSmoother.setTargetValue (mixAmount);
    shaperWetSmoother.setTargetValue (chainOn ? 1.0f : 0.0f);
    powerSmoother.setTargetValue (enabled ? 1.0f : 0.0f);
    shaperDriveSmoother.setTargetValue (load (params.inputDrive) / 100.0f);
    shaperActiveSmoother.setTargetValue (load (params.inputDrive) / 100.0f > shaperOffDrive ? 1.0f : 0.0f);

    inputFilters.setTargets (load (params.inputHP), load (params.inputLP), chainOn,
                             VeltraneParameterReading::isOn (load (params.inputHPSidechain)),
                             VeltraneParameterReading::isOn (load (params.inputLPSidechain)));
    outputFilters.setTargets (load (params.outputHP), load (params.outputLP), chainOn);
    // A new character fades in from rest over the old one.
    const int character = VeltraneShaper::characterIndex (load (params.driveType));

    if (snapCharacter)
    {
        previousCharacter = shaperCharacter = character;
        characterFadeSmoother.setCurrentAndTargetValue (1.0f);
        snapCharacter = false;
    }
    else if (character != shaperCharacter)
    {
        previousCharacter = shaperCharacter;
        shaperCharacter = character;
        shaper.resetCharacter (character);
        characterFadeSmoother.setCurrentAndTargetValue (0.0f);
        characterFadeSmoother.setTargetValue (1.0f);
    }

    setCompressorSettings (chain);
}

void VeltraneAudioProcessor::setCompressorSettings (const VeltraneCompressorSwitches& chain) noexcept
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
        // The one rule the editor's lamps follow too.
        auto switches = chain;
        switches.bypassed = load (c.bypassed);
        switches.threshold = settings.thresholdPosition;
        settings.active = switches.lit();
        compressors[r].setSettings (settings);
    }
}

void VeltraneAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    process (buffer, false);
}

void VeltraneAudioProcessor::processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    // The chain keeps running behind the host's bypass, so that leaving it plays
    // current audio; the output crossfades to the delayed input.
    process (buffer, true);
}

void VeltraneAudioProcessor::process (juce::AudioBuffer<float>& buffer, bool hostBypassed) noexcept
{
    juce::ScopedNoDenormals noDenormals;

    if (capacity <= 0) // not prepared yet: leave the audio as it is
        return;

    hostBypassSmoother.setTargetValue (hostBypassed ? 1.0f : 0.0f);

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

    // 3. Power: fully off once the crossfade has reached the dry signal. The chain
    //    still runs then (cheaply: everything in it is switched off) so that its
    //    delay lines hold current audio when the power comes back; the output is the
    //    delayed input exactly.
    const bool enabled = VeltraneParameterReading::isOn (load (params.enabled));
    powerSmoother.setTargetValue (enabled ? 1.0f : 0.0f);
    const bool fullyOff = ! enabled && powerSmoother.getCurrentValue() <= onOffThreshold;

    // Behind the host's bypass and with the power off the meters keep their values.
    const bool metering = ! fullyOff && hostBypassSmoother.getTargetValue() < 0.5f;

    // 4. Analytics view: opening it clears the analysis views.
    const bool analytics = analyticsActive.load (std::memory_order_relaxed);

    if (analytics && analyticsJustEnabled.exchange (false))
        clearAnalysis();

    // 5. Parameters, once per block; compressor activity is decided here.
    setSmootherTargets();
    const int vuSpeed = VeltraneParameterReading::choiceIndex (load (params.vuSpeed), 3);

    // 6. Input presence (and the restart after five seconds of silence).
    const bool present = metering && checkPresence (channels, numChannels, numSamples);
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
    fillShaperControls (numSamples);

    bool shaperIdle = true, shaperSteady = true;

    for (int j = 0; j < numSamples; ++j)
    {
        shaperIdle = shaperIdle && VeltraneShaper::isBypassed (shaperDrive[(size_t) j], shaperWet[(size_t) j]);
        shaperSteady = shaperSteady && shaperDrive[(size_t) j] == shaperDrive[0] && shaperWet[(size_t) j] == shaperWet[0];
    }

    // Filters frozen while the shaper was out hold audio from back then: it starts from rest.
    if (shaperWasIdle && ! shaperIdle)
        shaper.reset();

    shaperWasIdle = shaperIdle;

    if (shaperIdle)
        characterFadeSmoother.setCurrentAndTargetValue (1.0f);

    if (! inputFiltersIdle)
        inputFilters.beginBlock (numChannels);

    for (int j = 0; j < numSamples; ++j)
    {
        const float gain = inputGainSmoother.getNextValue();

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
    else if (characterFadeSmoother.isSmoothing())
    {
        shapeCrossfade (channels, numChannels, numSamples);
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

    const bool measuring = metering && autoGain.isMeasuring();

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
        // The power fade and the host's bypass both crossfade to the delayed input.
        const float power = powerSmoother.getNextValue() * (1.0f - hostBypassSmoother.getNextValue());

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
            reductionsB[j] = reductionB; // as the meter shows it
            maxReductionB = std::max (maxReductionB, reductionB);
        }

        if (analysing)
        {
            VeltraneCompressorHistory::Step step;
            if (history.endSample (reductionA, reductionB, step))
                writeHistoryStep (step);
        }

    }

    blockMaxReduction = { maxReductionA, maxReductionB };

    // The meters run per sample; the editor sees where they stand at the end of the block.
    if (meteringReduction)
    {
        VeltraneGainReductionMeter::update (reductionMeters[0], activeA ? reductionsA : nullptr,
                                            reductionMeters[1], activeB ? reductionsB : nullptr, numSamples);

        for (int r = 0; r < 2; ++r)
            gainReductionDb[r].store (-reductionMeters[(size_t) r].get(), std::memory_order_relaxed);
    }

    // 11. Spectrum analysis when a hop is due; Auto Gain completion.
    if (analysing)
    {
        spectrum.writeOutputMean (channels, numChannels, numSamples);
        spectrum.advance (numSamples);

        spectrumWorker.takeIfDue (spectrum);
    }

    autoGain.finishBlock (currentSampleRate, numChannels);

    // 12. Output meters and loudness, while the input is present.
    if (present)
    {
        updateMeterSide (channels, numChannels, numSamples, 1, vuSpeed, ! analytics);

        if (loudnessResetRequested.exchange (false))
            resetLoudnessMeasurements (true);

        feedLoudness (channels, numChannels);
        publishLoudness();
    }

    // 13. Fully off: every meter at rest.
    if (fullyOff)
        clearMeters();
}

void VeltraneAudioProcessor::fillShaperControls (int numSamples) noexcept
{
    // While the shaper fades out after the drive reached 0 its filters keep running
    // on the smallest drive, so that nothing holding signal is cut.
    for (int j = 0; j < numSamples; ++j)
    {
        const float active = shaperActiveSmoother.getNextValue();
        const float drive = shaperDriveSmoother.getNextValue();
        shaperWet[(size_t) j] = shaperWetSmoother.getNextValue() * active;
        shaperDrive[(size_t) j] = active > 0.0f ? std::max (drive, shaperFadingDrive) : drive;
    }
}

void VeltraneAudioProcessor::shapeCrossfade (float* const* channels, int numChannels, int numSamples) noexcept
{
    auto* const* paths = filtered.getArrayOfWritePointers();
    auto* const* det = detector.getArrayOfWritePointers();

    for (int j = 0; j < numSamples; ++j)
    {
        const float c = shaperDrive[(size_t) j];
        const float w = shaperWet[(size_t) j];
        const float fade = characterFadeSmoother.getNextValue();

        const auto crossfade = [&] (int slot, float x)
        {
            const float from = shaper.shapeSample (slot, previousCharacter, x, c, w);
            const float to = shaper.shapeSample (slot, shaperCharacter, x, c, w);
            return from + fade * (to - from);
        };

        for (int k = 0; k < numChannels; ++k)
        {
            channels[k][j] = crossfade (k, paths[k][j]);
            det[k][j] = crossfade (k + 2, paths[k + 2][j]);
        }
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

//==============================================================================
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new VeltraneAudioProcessor();
}
