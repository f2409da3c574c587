#include "VeltraneRenderSession.h"
#include "VeltraneAudioFileFormats.h"
#include "VeltraneAudioHeaderCheck.h"
#include "VeltraneDemoSignal.h"
#include "VeltraneFileChecks.h"
#include "VeltraneOutputFile.h"
#include "VeltraneParameterText.h"
#include "VeltraneRenderPresets.h"
#include "VeltraneRenderError.h"

#include "processor/VeltraneAudioProcessor.h"
#include "processor/dsp/metering/VeltraneLoudnessMeter.h"
#include "processor/parameters/VeltraneParameterIds.h"
#include "processor/state/VeltraneSavedState.h"
#include "processor/state/VeltraneStateBlobCheck.h"

#include <cmath>

namespace
{
// Where the samples come from: an audio file or the demo buffer.
class SampleSource
{
public:
    SampleSource (const VeltraneRenderOptions& o, const juce::File& input, VeltraneAudioFileFormats& formats)
    {
        if (input == juce::File())
        {
            demo = makeVeltraneDemoSignal (o.demoSampleRate, o.demoSeconds);
            sampleRate = o.demoSampleRate;
            numChannels = demo.getNumChannels();
            length = demo.getNumSamples();
            return;
        }

        // The header is checked against the file before a reader trusts it.
        const auto layout = VeltraneAudioHeaderCheck::checkFile (input);
        reader = formats.createReader (input);

        if (reader == nullptr)
            throw VeltraneRenderError { "cannot read input '" + input.getFullPathName()
                                        + "': not a readable audio file (WAV, AIFF or FLAC)" };

        VeltraneAudioHeaderCheck::checkReader (input, layout, *reader);

        sampleRate = reader->sampleRate;
        numChannels = (int) reader->numChannels;
        length = reader->lengthInSamples;
        sampleFormat = VeltraneSampleFormat { (int) reader->bitsPerSample, reader->usesFloatingPointData };
    }

    // Fills dest with samples [start, start + n); beyond the end it gives silence.
    void read (juce::AudioBuffer<float>& dest, juce::int64 start, int n)
    {
        dest.clear (0, n);
        const auto available = (int) juce::jlimit<juce::int64> (0, n, length - start);

        if (available <= 0)
            return;

        if (reader != nullptr)
        {
            if (! reader->read (&dest, 0, available, start, true, numChannels > 1))
                throw VeltraneRenderError { "reading the input failed at sample " + juce::String (start) };
        }
        else
        {
            for (int ch = 0; ch < numChannels; ++ch)
                dest.copyFrom (ch, 0, demo, ch, (int) start, available);
        }
    }

    double sampleRate = 0.0;
    int numChannels = 0;
    juce::int64 length = 0;
    std::optional<VeltraneSampleFormat> sampleFormat; // empty for the demo

private:
    std::unique_ptr<juce::AudioFormatReader> reader;
    juce::AudioBuffer<float> demo;
};

void loadState (juce::AudioProcessor& processor, juce::AudioProcessorValueTreeState& tree, const juce::File& file)
{
    const auto name = file.getFullPathName();
    // Refused before it is read into memory: no state comes near this size.
    if (file.existsAsFile() && file.getSize() > (juce::int64) VeltraneStateBlobCheck::maximumTextBytes + 64)
        throw VeltraneRenderError { "state file '" + name + "' is not a QV Veltrane state: too large" };

    juce::MemoryBlock data;
    if (! file.existsAsFile() || ! file.loadFileAsData (data))
        throw VeltraneRenderError { "cannot read state file '" + name + "'" };

    juce::String problem;
    if (VeltraneSavedState::parse (data.getData(), (int) data.getSize(), tree.state.getType(), &problem) == nullptr)
        throw VeltraneRenderError { "state file '" + name + "' is not a QV Veltrane state: " + problem };

    processor.setStateInformation (data.getData(), (int) data.getSize());
}

// A generous size of the output: the samples in full plus room for the header. FLAC stores
// a frame verbatim when it cannot compress it, so the same bound with room for frame headers
// holds for it. Empty when it does not fit 64 bits.
std::optional<juce::int64> outputBytesBound (juce::AudioFormat& format, juce::int64 samples, int channels,
                                             VeltraneSampleFormat f)
{
    const auto audio = VeltraneFileChecks::checkedMultiplyAdd (samples, (juce::int64) channels * (f.bits / 8), 4096);
    if (! audio.has_value() || ! format.isCompressed())
        return audio;
    return VeltraneFileChecks::checkedMultiplyAdd (*audio / 4096 + 1, 4096 + 64, 65536);
}

// The largest file a writer can describe: an AIFF's sizes have 32 bits, as have our own
// 32-bit integer WAV's (JUCE's WAV writer goes over to RF64).
std::optional<juce::int64> largestOutput (juce::AudioFormat& format, VeltraneSampleFormat f)
{
    if (dynamic_cast<juce::AiffAudioFormat*> (&format) != nullptr
        || (dynamic_cast<juce::WavAudioFormat*> (&format) != nullptr && f == VeltraneSampleFormat::int32()))
        return (juce::int64) 0xffffffffll - 4096;
    return std::nullopt;
}

// A reading moved by a gain applied after the meters; no reading stays none.
float afterChain (float reading, float gainDb)
{
    return reading > VeltraneRenderReport::noReading ? reading + gainDb : reading;
}

// Sets the processor up for the source: layout, settings (and the output fader a delivery
// chose), rate. Returns the latency.
int prepareProcessor (VeltraneAudioProcessor& processor, const VeltraneRenderOptions& o, const SampleSource& source,
                      const std::optional<VeltraneRenderReport::Delivery>& delivery)
{
    const auto set = source.numChannels == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo();
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (set);
    layout.outputBuses.add (set);

    if (! processor.setBusesLayout (layout))
        throw VeltraneRenderError { "the plug-in refused a " + juce::String (source.numChannels) + "-channel layout" };

    applyVeltraneSettings (o, processor, processor.parameters);

    // Through the same text as --set, so that a render with --set gives the same samples.
    if (delivery.has_value())
        if (const auto problem = VeltraneParameterText::set (processor.parameters, VeltraneParameterIds::outputGain,
                                                             juce::String (delivery->plan.faderDb, 1) + "dB");
            problem.isNotEmpty())
            throw VeltraneRenderError { problem };

    processor.setRateAndBufferSizeDetails (source.sampleRate, o.blockSize);
    processor.prepareToPlay (source.sampleRate, o.blockSize);

    if (o.autoGainTargetDb.has_value())
    {
        processor.requests().autoGain.targetDb = *o.autoGainTargetDb;
        processor.requests().autoGain.command = VeltraneAutoGain::measure;
    }

    return processor.getLatencySamples();
}

// Runs the whole source through the processor, filling the report's peaks and loudness
// maxima; writes to file and feeds fileMeter with the output's samples, each when given.
// afterChainDb is applied after the processor. progress runs from progressFrom to progressTo.
void runPass (VeltraneAudioProcessor& processor, const VeltraneRenderOptions& o, SampleSource& source, int latency,
              float afterChainDb, VeltraneRenderReport& report, VeltraneOutputFile* file, VeltraneLoudnessMeter* fileMeter,
              const std::function<void (double)>& progress, double progressFrom, double progressTo = 1.0)
{
    const juce::int64 skip = o.compensateLatency ? latency : 0;
    const juce::int64 total = source.length + skip;
    const float afterChainGain = juce::Decibels::decibelsToGain (afterChainDb, -1000.0f);

    juce::AudioBuffer<float> block (source.numChannels, o.blockSize);
    juce::MidiBuffer midi;
    const auto& published = processor.published();

    for (juce::int64 pos = 0; pos < total; pos += o.blockSize)
    {
        const int n = (int) std::min<juce::int64> (o.blockSize, total - pos);
        juce::AudioBuffer<float> view (block.getArrayOfWritePointers(), source.numChannels, n);
        source.read (view, pos, n);

        for (int ch = 0; ch < source.numChannels; ++ch)
            report.peakIn = std::max (report.peakIn, view.getMagnitude (ch, 0, n));

        processor.processBlock (view, midi);

        for (int r = 0; r < 2; ++r)
            report.maxReductionDb[r] = std::max (report.maxReductionDb[r],
                                                 published.lastBlockMaxGainReductionDb[(size_t) r].load());

        if (published.momentaryValid.load())
            report.maxMomentaryLufs = std::max (report.maxMomentaryLufs, afterChain (published.momentaryLufs.load(), afterChainDb));
        if (published.shortTermValid.load())
            report.maxShortTermLufs = std::max (report.maxShortTermLufs, afterChain (published.shortTermLufs.load(), afterChainDb));

        // Drop the first `skip` output samples so the output lines up with the input.
        const auto firstKept = std::max<juce::int64> (0, skip - pos);
        if (firstKept < n)
        {
            const int keep = n - (int) firstKept;
            if (afterChainDb != 0.0f)
                view.applyGain ((int) firstKept, keep, afterChainGain);

            for (int ch = 0; ch < source.numChannels; ++ch)
                report.peakOut = std::max (report.peakOut, view.getMagnitude (ch, (int) firstKept, keep));

            if (file != nullptr)
                file->write (view, (int) firstKept, keep);

            if (fileMeter != nullptr)
            {
                const float* kept[2] = { view.getReadPointer (0, (int) firstKept),
                                         view.getReadPointer (std::min (1, source.numChannels - 1), (int) firstKept) };
                fileMeter->process (kept, std::min (source.numChannels, 2), keep);
            }
        }

        if (progress)
            progress (progressFrom + (progressTo - progressFrom) * (double) (pos + n) / (double) total);
    }
}

// The first pass of a delivery: the processed output's integrated loudness and true peak
// as the settings leave them, and the gain that brings them to the target. A meter of its
// own reads every output sample: the processor's meters follow only where its input is
// present, and start again after five seconds of silence.
VeltraneRenderReport::Delivery measureDelivery (const VeltraneRenderOptions& o, const VeltraneLoudnessTarget& target,
                                                SampleSource& source, const std::function<void (double)>& progress)
{
    VeltraneAudioProcessor processor;
    const int latency = prepareProcessor (processor, o, source, std::nullopt);
    VeltraneRenderReport scratch;
    VeltraneLoudnessMeter meter;
    meter.prepare (source.sampleRate);
    runPass (processor, o, source, latency, 0.0f, scratch, nullptr, &meter, progress, 0.0, 0.5);

    if (! meter.integratedValid() || meter.integrated() <= VeltraneLoudnessMeter::noReading)
        throw VeltraneRenderError { "cannot bring it to " + juce::String (target.targetLufs, 1)
                                    + " LUFS: too short or too quiet to measure (no gated 400 ms block above -70 LUFS)" };

    VeltraneRenderReport::Delivery d;
    d.target = target;
    d.measuredLufs = meter.integrated();
    d.measuredTruePeakDb = meter.maxTruePeakDb();
    const float faderDb = processor.parameters.getRawParameterValue (VeltraneParameterIds::outputGain)->load();
    d.plan = target.plan (d.measuredLufs, d.measuredTruePeakDb, faderDb);
    return d;
}
} // namespace

void applyVeltraneSettings (const VeltraneRenderOptions& o, juce::AudioProcessor& processor,
                            juce::AudioProcessorValueTreeState& tree)
{
    if (o.loadState != juce::File())
        loadState (processor, tree, o.loadState);

    if (o.preset.isNotEmpty())
    {
        const auto problem = VeltraneRenderPresets::apply (tree, o.preset);
        if (problem.isNotEmpty())
            throw VeltraneRenderError { problem };
    }

    for (const auto& [id, value] : o.settings)
    {
        const auto problem = VeltraneParameterText::set (tree, id, value);
        if (problem.isNotEmpty())
            throw VeltraneRenderError { problem };
    }
}

void saveVeltraneSettings (const VeltraneRenderOptions& o, juce::AudioProcessor& processor,
                           juce::AudioProcessorValueTreeState& tree)
{
    if (o.saveState != juce::File())
    {
        if (const auto input = VeltraneFileChecks::overwrittenInput (o.saveState, o.inputs); input != juce::File())
            throw VeltraneRenderError { "cannot write state file '" + o.saveState.getFullPathName()
                                        + "': it would overwrite the input '" + input.getFullPathName() + "'" };

        juce::MemoryBlock data;
        processor.getStateInformation (data);

        juce::TemporaryFile temp (o.saveState);
        if (! temp.getFile().replaceWithData (data.getData(), data.getSize()) || ! temp.overwriteTargetFileWithTemporary())
            throw VeltraneRenderError { "cannot write state file '" + o.saveState.getFullPathName() + "'" };
    }

    if (o.savePreset.isNotEmpty())
    {
        const auto problem = VeltraneRenderPresets::save (tree, o.savePreset);
        if (problem.isNotEmpty())
            throw VeltraneRenderError { problem };
    }
}

VeltraneRenderReport renderVeltraneFile (const VeltraneRenderOptions& o, const juce::File& input, const juce::File& output,
                                         const std::function<void (double)>& progress)
{
    VeltraneAudioFileFormats formats;

    auto* outputFormat = formats.findWriterFormat (output);
    if (outputFormat == nullptr)
        throw VeltraneRenderError { "cannot write output '" + output.getFullPathName() + "': supported extensions are "
                                    + VeltraneAudioFileFormats::writableExtensionsText() };

    if (input != juce::File())
        VeltraneFileChecks::checkInput (input);
    VeltraneFileChecks::checkOutput (output, { input, o.loadState });
    SampleSource source (o, input, formats);

    const auto sampleFormat = o.sampleFormat.value_or (
        VeltraneAudioFileFormats::defaultSampleFormat (*outputFormat, source.sampleFormat));
    const auto possible = VeltraneAudioFileFormats::sampleFormatsOf (*outputFormat);
    if (std::find (possible.begin(), possible.end(), sampleFormat) == possible.end())
    {
        juce::StringArray names;
        for (const auto& f : possible)
            names.add (f.describe());
        throw VeltraneRenderError { "cannot write output '" + output.getFullPathName() + "': a " + outputFormat->getFormatName()
                                    + " cannot store " + sampleFormat.describe() + " samples (it takes "
                                    + names.joinIntoString (", ") + ")" };
    }

    const auto outputBytes = outputBytesBound (*outputFormat, source.length, source.numChannels, sampleFormat);
    if (const auto largest = largestOutput (*outputFormat, sampleFormat);
        largest.has_value() && (! outputBytes.has_value() || *outputBytes > *largest))
        throw VeltraneRenderError { "cannot write output '" + output.getFullPathName() + "': it would be larger than the 4 GiB that "
                                    + outputFormat->getFormatName() + "s of " + sampleFormat.describe() + " samples can hold" };
    VeltraneFileChecks::checkSpace (output, outputBytes);

    std::optional<VeltraneRenderReport::Delivery> delivery;
    if (o.loudnessTarget.has_value())
        delivery = measureDelivery (o, *o.loudnessTarget, source, progress);

    VeltraneAudioProcessor processor;
    const int latency = prepareProcessor (processor, o, source, delivery);

    VeltraneOutputFile file (output, *outputFormat, source.sampleRate, source.numChannels, sampleFormat, o.dither);
    VeltraneRenderReport report;
    const float afterChainDb = delivery.has_value() ? delivery->plan.afterChainDb : 0.0f;
    VeltraneLoudnessMeter fileMeter;
    fileMeter.prepare (source.sampleRate);
    runPass (processor, o, source, latency, afterChainDb, report, &file, delivery.has_value() ? &fileMeter : nullptr,
             progress, delivery.has_value() ? 0.5 : 0.0);

    file.commit();

    const auto& published = processor.published();
    report.input = input == juce::File() ? juce::String ("built-in demo signal") : input.getFullPathName();
    report.output = output.getFullPathName();
    report.outputFormat = outputFormat->getFormatName().upToFirstOccurrenceOf (" file", false, true);
    report.sampleFormat = sampleFormat.describe();
    report.dithered = o.dither && sampleFormat.bits < 32;
    report.clippedSamples = file.clippedSamples();
    report.numChannels = source.numChannels;
    report.sampleRate = source.sampleRate;
    report.numSamples = source.length;
    report.blockSize = o.blockSize;
    report.latencySamples = latency;
    report.latencyRemoved = o.compensateLatency;
    report.integratedLufs = afterChain (published.integratedLufs.load(), afterChainDb);
    report.loudnessRangeLu = published.loudnessRangeLu.load();
    report.samplePeakDb = afterChain (published.maxSamplePeakDb.load(), afterChainDb);
    report.truePeakDb = afterChain (published.maxTruePeakDb.load(), afterChainDb);
    report.autoGainRequested = o.autoGainTargetDb.has_value();
    report.autoGainTargetDb = o.autoGainTargetDb.value_or (0.0f);
    if (published.autoGain.ready.load())
        report.autoGainSuggestionDb = published.autoGain.offsetDb.load();
    report.delivery = delivery;
    if (delivery.has_value())
    {
        report.delivery->achievedLufs = fileMeter.integrated();
        report.delivery->truePeakDb = fileMeter.maxTruePeakDb();
    }

    return report;
}
