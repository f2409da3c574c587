#include "VeltraneRenderSession.h"
#include "VeltraneDemoSignal.h"
#include "VeltraneParameterText.h"
#include "VeltraneRenderReport.h"

#include "processor/VeltraneAudioProcessor.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <cmath>
#include <iomanip>
#include <ostream>

namespace
{
struct RenderFailure
{
    juce::String message;
};

// Where the samples come from: an audio file or the demo buffer.
class SampleSource
{
public:
    explicit SampleSource (const VeltraneRenderOptions& o)
    {
        if (o.input == juce::File())
        {
            demo = makeVeltraneDemoSignal (o.demoSampleRate, o.demoSeconds);
            sampleRate = o.demoSampleRate;
            numChannels = demo.getNumChannels();
            length = demo.getNumSamples();
            return;
        }

        if (! o.input.existsAsFile())
            throw RenderFailure { "cannot read input '" + o.input.getFullPathName() + "': no such file" };

        formats.registerBasicFormats();
        reader.reset (formats.createReaderFor (o.input));

        if (reader == nullptr)
            throw RenderFailure { "cannot read input '" + o.input.getFullPathName() + "': not a readable audio file" };

        if (reader->numChannels < 1 || reader->numChannels > 2)
            throw RenderFailure { "cannot render '" + o.input.getFullPathName() + "': "
                                  + juce::String ((int) reader->numChannels) + " channels (mono or stereo only)" };

        if (! (reader->sampleRate >= 8000.0 && reader->sampleRate <= 768000.0))
            throw RenderFailure { "cannot render '" + o.input.getFullPathName() + "': unsupported sample rate" };

        sampleRate = reader->sampleRate;
        numChannels = (int) reader->numChannels;
        length = reader->lengthInSamples;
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
                throw RenderFailure { "reading the input failed at sample " + juce::String (start) };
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
    int bitsPerSample = 32;

private:
    juce::AudioFormatManager formats;
    std::unique_ptr<juce::AudioFormatReader> reader;
    juce::AudioBuffer<float> demo;
};

bool sameFile (const juce::File& a, const juce::File& b)
{
    if (a == b)
        return true;

    return a.existsAsFile() && b.existsAsFile() && a.getLinkedTarget() == b.getLinkedTarget();
}

void loadState (VeltraneAudioProcessor& processor, const juce::File& file)
{
    juce::MemoryBlock data;

    if (! file.existsAsFile() || ! file.loadFileAsData (data))
        throw RenderFailure { "cannot read state file '" + file.getFullPathName() + "'" };

    const auto xml = juce::AudioProcessor::getXmlFromBinary (data.getData(), (int) data.getSize());

    if (xml == nullptr || ! xml->hasTagName (processor.parameters.state.getType()))
        throw RenderFailure { "state file '" + file.getFullPathName() + "' is not a QV Veltrane state" };

    processor.setStateInformation (data.getData(), (int) data.getSize());
}

void saveState (VeltraneAudioProcessor& processor, const juce::File& file)
{
    juce::MemoryBlock data;
    processor.getStateInformation (data);

    juce::TemporaryFile temp (file);

    if (! temp.getFile().replaceWithData (data.getData(), data.getSize()) || ! temp.overwriteTargetFileWithTemporary())
        throw RenderFailure { "cannot write state file '" + file.getFullPathName() + "'" };
}

} // namespace

int runVeltraneRender (const VeltraneRenderOptions& o, std::ostream& out, std::ostream& err)
{
    try
    {
        if (o.input != juce::File() && sameFile (o.input, o.output))
            throw RenderFailure { "the output would overwrite the input '" + o.input.getFullPathName() + "'" };

        SampleSource source (o);

        VeltraneAudioProcessor processor;
        const auto set = source.numChannels == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo();
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (set);
        layout.outputBuses.add (set);

        if (! processor.setBusesLayout (layout))
            throw RenderFailure { "the plug-in refused a " + juce::String (source.numChannels) + "-channel layout" };

        if (o.loadState != juce::File())
            loadState (processor, o.loadState);

        for (const auto& [id, value] : o.settings)
        {
            const auto problem = setParameterFromText (processor.parameters, id, value);
            if (problem.isNotEmpty())
                throw RenderFailure { problem };
        }

        if (o.saveState != juce::File())
            saveState (processor, o.saveState);

        processor.setRateAndBufferSizeDetails (source.sampleRate, o.blockSize);
        processor.prepareToPlay (source.sampleRate, o.blockSize);

        if (o.autoGainTargetDb.has_value())
        {
            processor.autoGainTargetDb = *o.autoGainTargetDb;
            processor.autoGainCommand = VeltraneAutoGain::measure;
        }

        const int latency = processor.getLatencySamples();
        const juce::int64 skip = o.compensateLatency ? latency : 0;
        const juce::int64 total = source.length + skip;

        if (! o.output.getParentDirectory().isDirectory())
            throw RenderFailure { "cannot write output '" + o.output.getFullPathName() + "': no such folder" };

        // Written under a temporary name, moved into place only when complete.
        juce::TemporaryFile temp (o.output);
        std::unique_ptr<juce::AudioFormatWriter> writer;
        {
            auto stream = temp.getFile().createOutputStream();
            if (stream == nullptr)
                throw RenderFailure { "cannot write output '" + o.output.getFullPathName() + "'" };

            juce::WavAudioFormat wav;
            std::unique_ptr<juce::OutputStream> base (stream.release());
            writer.reset (wav.createWriterFor (base.get(), source.sampleRate, (unsigned int) source.numChannels,
                                               o.bitsPerSample, {}, 0));
            if (writer == nullptr)
                throw RenderFailure { "cannot write output '" + o.output.getFullPathName() + "'" };
            base.release(); // owned by the writer now
        }

        juce::AudioBuffer<float> block (source.numChannels, o.blockSize);
        juce::MidiBuffer midi;
        VeltraneRenderReport report;
        float& peakIn = report.peakIn;
        float& peakOut = report.peakOut;
        float* maxReduction = report.maxReductionDb;
        const bool showProgress = source.length > (juce::int64) (60.0 * source.sampleRate);
        int lastPercent = -1;

        for (juce::int64 pos = 0; pos < total; pos += o.blockSize)
        {
            const int n = (int) std::min<juce::int64> (o.blockSize, total - pos);
            juce::AudioBuffer<float> view (block.getArrayOfWritePointers(), source.numChannels, n);
            source.read (view, pos, n);

            for (int ch = 0; ch < source.numChannels; ++ch)
                peakIn = std::max (peakIn, view.getMagnitude (ch, 0, n));

            processor.processBlock (view, midi);

            for (int r = 0; r < 2; ++r)
                maxReduction[r] = std::max (maxReduction[r], processor.lastBlockMaxGainReductionDb[(size_t) r].load());

            if (processor.momentaryValid.load())
                report.maxMomentaryLufs = std::max (report.maxMomentaryLufs, processor.momentaryLufs.load());
            if (processor.shortTermValid.load())
                report.maxShortTermLufs = std::max (report.maxShortTermLufs, processor.shortTermLufs.load());

            // Drop the first `skip` output samples so the output lines up with the input.
            const auto firstKept = std::max<juce::int64> (0, skip - pos);
            if (firstKept < n)
            {
                const int keep = n - (int) firstKept;
                for (int ch = 0; ch < source.numChannels; ++ch)
                    peakOut = std::max (peakOut, view.getMagnitude (ch, (int) firstKept, keep));

                if (! writer->writeFromAudioSampleBuffer (view, (int) firstKept, keep))
                    throw RenderFailure { "writing the output failed" };
            }

            if (showProgress)
            {
                const int percent = (int) (100 * (pos + n) / std::max<juce::int64> (1, total));
                if (percent / 5 != lastPercent / 5)
                {
                    err << "\rrendering " << percent << "%" << std::flush;
                    lastPercent = percent;
                }
            }
        }

        if (showProgress)
            err << "\n";

        writer.reset(); // flushes and closes the file

        if (! temp.overwriteTargetFileWithTemporary())
            throw RenderFailure { "cannot move the output into place at '" + o.output.getFullPathName() + "'" };

        report.input = o.input == juce::File() ? juce::String ("built-in demo signal") : o.input.getFullPathName();
        report.output = o.output.getFullPathName();
        report.numChannels = source.numChannels;
        report.sampleRate = source.sampleRate;
        report.numSamples = source.length;
        report.blockSize = o.blockSize;
        report.latencySamples = latency;
        report.latencyRemoved = o.compensateLatency;
        report.integratedLufs = processor.integratedLufs.load();
        report.loudnessRangeLu = processor.loudnessRangeLu.load();
        report.samplePeakDb = processor.maxSamplePeakDb.load();
        report.truePeakDb = processor.maxTruePeakDb.load();
        report.autoGainRequested = o.autoGainTargetDb.has_value();
        report.autoGainTargetDb = o.autoGainTargetDb.value_or (0.0f);
        if (processor.autoGainReady.load())
            report.autoGainSuggestionDb = processor.autoGainOffsetDb.load();

        if (o.json)
            report.printJson (out);
        else
            report.printText (out);

        return 0;
    }
    catch (const RenderFailure& failure)
    {
        err << "veltrane-render: error: " << failure.message << std::endl;
        return 1;
    }
}
