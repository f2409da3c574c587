#include <gtest/gtest.h>

#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include "ToolRun.h"

#include <cmath>

namespace
{
ToolRun render (const juce::StringArray& args)
{
    return ToolRun::start (VELTRANE_RENDER_PATH, args, 60000);
}

class RenderCommand : public ToolTempFolderTest
{
protected:
    juce::File writeWav (const juce::String& name, int numChannels, int length, double rate = 48000.0)
    {
        const auto file = dir.getChildFile (name);
        juce::AudioBuffer<float> b (numChannels, length);
        juce::Random random (42);
        for (int ch = 0; ch < numChannels; ++ch)
            for (int i = 0; i < length; ++i)
                b.setSample (ch, i, random.nextFloat() - 0.5f);

        juce::WavAudioFormat wav;
        std::unique_ptr<juce::OutputStream> stream (file.createOutputStream().release());
        std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (stream.get(), rate, (unsigned) numChannels, 32, {}, 0));
        if (writer == nullptr)
            return {};
        stream.release();
        writer->writeFromAudioSampleBuffer (b, 0, length);
        return file;
    }

    juce::File writeSine (const juce::String& name, double seconds, float amplitude, double rate = 48000.0)
    {
        const auto file = dir.getChildFile (name);
        const int length = (int) (seconds * rate);
        juce::AudioBuffer<float> b (2, length);
        for (int i = 0; i < length; ++i)
            for (int ch = 0; ch < 2; ++ch)
                b.setSample (ch, i, amplitude * (float) std::sin (juce::MathConstants<double>::twoPi * 1000.0 * i / rate));

        juce::WavAudioFormat wav;
        std::unique_ptr<juce::OutputStream> stream (file.createOutputStream().release());
        std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (stream.get(), rate, 2, 32, {}, 0));
        if (writer == nullptr)
            return {};
        stream.release();
        writer->writeFromAudioSampleBuffer (b, 0, length);
        return file;
    }

    static juce::AudioBuffer<float> readWav (const juce::File& file, double* rate = nullptr)
    {
        juce::WavAudioFormat wav;
        std::unique_ptr<juce::AudioFormatReader> reader (wav.createReaderFor (file.createInputStream().release(), true));
        if (reader == nullptr)
            return {};
        juce::AudioBuffer<float> b ((int) reader->numChannels, (int) reader->lengthInSamples);
        reader->read (&b, 0, b.getNumSamples(), 0, true, true);
        if (rate != nullptr)
            *rate = reader->sampleRate;
        return b;
    }
};
} // namespace

TEST_F (RenderCommand, RendersTheDemoSignalAndReportsLatencyAndPeaks)
{
    const auto out = dir.getChildFile ("demo.wav");
    const auto r = render ({ "-o", out.getFullPathName(), "--demo-seconds", "2" });

    ASSERT_EQ (r.exitCode, 0) << r.output;
    EXPECT_TRUE (r.output.contains ("latency:     288 samples")) << r.output;
    EXPECT_TRUE (r.output.contains ("peak in:")) << r.output;
    EXPECT_TRUE (r.output.contains ("peak out:")) << r.output;

    double rate = 0.0;
    const auto audio = readWav (out, &rate);
    EXPECT_EQ (rate, 48000.0);
    EXPECT_EQ (audio.getNumChannels(), 2);
    EXPECT_EQ (audio.getNumSamples(), 96000);
    EXPECT_GT (audio.getMagnitude (0, 0, audio.getNumSamples()), 0.1f);
}

TEST_F (RenderCommand, ReportsLoudnessAndTheAutoGainSuggestionAsTextAndJson)
{
    // 1 kHz at -20 dBFS peak in both channels reads -20 LUFS; Auto Gain to -18 from a
    // -20 dBFS peak suggests +2 dB.
    const auto in = writeSine ("tone.wav", 6.0, 0.1f);
    const auto out = dir.getChildFile ("tone-out.wav");

    const auto text = render ({ in.getFullPathName(), "-o", out.getFullPathName(), "--auto-gain", "-18" });
    ASSERT_EQ (text.exitCode, 0) << text.output;
    ASSERT_TRUE (text.output.contains ("loudness:    integrated ")) << text.output;
    const auto integrated = text.output.fromFirstOccurrenceOf ("loudness:    integrated ", false, false);
    EXPECT_NEAR (integrated.upToFirstOccurrenceOf (" LUFS", false, false).getDoubleValue(), -20.0, 0.05) << text.output;
    EXPECT_TRUE (text.output.contains ("auto gain:   target -18.00 dBFS: set the output fader to 2.00 dB")) << text.output;

    const auto json = render ({ in.getFullPathName(), "-o", out.getFullPathName(), "--auto-gain", "-24", "--json" });
    ASSERT_EQ (json.exitCode, 0) << json.output;
    const auto report = juce::JSON::parse (json.output);
    ASSERT_TRUE (report.isObject()) << json.output;
    EXPECT_EQ ((int) report["latencySamples"], 288);
    EXPECT_NEAR ((double) report["loudness"]["integratedLufs"], -20.0, 0.1);
    EXPECT_NEAR ((double) report["loudness"]["maxMomentaryLufs"], -20.0, 0.1);
    EXPECT_NEAR ((double) report["loudness"]["maxShortTermLufs"], -20.0, 0.1);
    EXPECT_NEAR ((double) report["loudness"]["samplePeakDb"], -20.0, 0.01);
    EXPECT_NEAR ((double) report["loudness"]["loudnessRangeLu"], 0.0, 0.1);
    EXPECT_NEAR ((double) report["autoGain"]["suggestedOutputGainDb"], -4.0, 0.01);

    // Shorter than the measurement: no suggestion, not an error.
    const auto shortFile = writeSine ("short.wav", 2.0, 0.1f);
    const auto brief = render ({ shortFile.getFullPathName(), "-o", out.getFullPathName(), "--auto-gain", "-18", "--json" });
    ASSERT_EQ (brief.exitCode, 0) << brief.output;
    EXPECT_TRUE (juce::JSON::parse (brief.output)["autoGain"]["suggestedOutputGainDb"].isVoid()) << brief.output;

    const auto bad = render ({ in.getFullPathName(), "-o", out.getFullPathName(), "--auto-gain", "6" });
    EXPECT_NE (bad.exitCode, 0);
    EXPECT_TRUE (bad.output.contains ("--auto-gain")) << bad.output;
}

TEST_F (RenderCommand, ReportsTheLargestGainReductionOfEachCompressor)
{
    const auto out = dir.getChildFile ("squashed.wav");
    const auto quiet = render ({ "-o", out.getFullPathName(), "--demo-seconds", "1" });
    ASSERT_EQ (quiet.exitCode, 0) << quiet.output;
    EXPECT_TRUE (quiet.output.contains ("gain reduction, largest: A 0.00 dB, B 0.00 dB")) << quiet.output;

    // Compressor A limiting at -40 dB on a demo peaking near -3 dBFS.
    const auto r = render ({ "-o", out.getFullPathName(), "--demo-seconds", "1",
                             "--set", "compressorAThreshold=1", "--set", "compressorARatio=LIMIT" });
    ASSERT_EQ (r.exitCode, 0) << r.output;
    const auto lines = juce::StringArray::fromLines (r.output);
    juce::String line;
    for (const auto& l : lines)
        if (l.contains ("gain reduction, largest: A "))
            line = l;
    ASSERT_TRUE (line.isNotEmpty()) << r.output;
    const float reductionA = line.fromFirstOccurrenceOf ("A ", false, false).getFloatValue();
    EXPECT_GT (reductionA, 25.0f) << r.output;
    EXPECT_LT (reductionA, 40.0f) << r.output;
    EXPECT_TRUE (line.endsWith ("B 0.00 dB")) << r.output;
}

TEST_F (RenderCommand, AppliesParametersAndRemovesTheLatency)
{
    const auto in = writeWav ("in.wav", 2, 20000);
    const auto out = dir.getChildFile ("out.wav");
    const auto r = render ({ in.getFullPathName(), "-o", out.getFullPathName(), "--set", "inputGain=-6", "--block", "333" });
    ASSERT_EQ (r.exitCode, 0) << r.output;

    const auto original = readWav (in);
    const auto processed = readWav (out);
    ASSERT_EQ (processed.getNumSamples(), original.getNumSamples());

    const float gain = std::pow (10.0f, -6.0f / 20.0f);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < original.getNumSamples(); i += 7)
            ASSERT_NEAR (processed.getSample (ch, i), gain * original.getSample (ch, i), 1.0e-6f) << i;
}

TEST_F (RenderCommand, KeepLatencyLeavesTheDelayInTheOutput)
{
    const auto in = writeWav ("mono.wav", 1, 5000, 96000.0);
    const auto out = dir.getChildFile ("late.wav");
    const auto r = render ({ in.getFullPathName(), "-o", out.getFullPathName(), "--keep-latency" });
    ASSERT_EQ (r.exitCode, 0) << r.output;
    EXPECT_TRUE (r.output.contains ("latency:     576 samples")) << r.output;

    const auto original = readWav (in);
    const auto processed = readWav (out);
    ASSERT_EQ (processed.getNumChannels(), 1);
    for (int i = 0; i < 576; ++i)
        ASSERT_EQ (processed.getSample (0, i), 0.0f);
    for (int i = 576; i < 5000; ++i)
        ASSERT_EQ (processed.getSample (0, i), original.getSample (0, i - 576));
}

TEST_F (RenderCommand, SavedStateReproducesTheSettings)
{
    const auto in = writeWav ("in.wav", 2, 10000);
    const auto state = dir.getChildFile ("settings.veltrane");
    const auto a = dir.getChildFile ("a.wav"), b = dir.getChildFile ("b.wav");

    ASSERT_EQ (render ({ in.getFullPathName(), "-o", a.getFullPathName(), "--set", "outputGain=-9.5",
                         "--set", "enabled=off", "--set", "enabled=on", "--save-state", state.getFullPathName() }).exitCode, 0);
    ASSERT_TRUE (state.existsAsFile());
    const auto r = render ({ in.getFullPathName(), "-o", b.getFullPathName(), "--load-state", state.getFullPathName() });
    ASSERT_EQ (r.exitCode, 0) << r.output;

    const auto x = readWav (a), y = readWav (b), original = readWav (in);
    const float gain = std::pow (10.0f, -9.5f / 20.0f);
    for (int i = 0; i < x.getNumSamples(); i += 11)
    {
        ASSERT_EQ (x.getSample (0, i), y.getSample (0, i));
        ASSERT_NEAR (y.getSample (1, i), gain * original.getSample (1, i), 1.0e-6f);
    }
}

TEST_F (RenderCommand, BadInputGivesOneLineErrorAndTouchesNoFile)
{
    const auto in = writeWav ("in.wav", 2, 4000);
    const auto inBefore = in.loadFileAsString();
    const auto notAudio = dir.getChildFile ("notes.wav");
    notAudio.replaceWithText ("this is not audio");
    const auto corruptState = dir.getChildFile ("corrupt.state");
    corruptState.replaceWithData ("VC2!\x05\x00\x00\x00garbage", 15);
    const auto foreignState = dir.getChildFile ("foreign.state");
    {
        juce::MemoryBlock blob;
        juce::AudioProcessor::copyXmlToBinary (juce::XmlElement ("OTHERPLUGIN"), blob);
        foreignState.replaceWithData (blob.getData(), blob.getSize());
    }
    // JUCE's XML reader recurses per element: this crashed the tool before the depth check.
    const auto deepState = juce::File (VELTRANE_SOURCE_DIR).getChildFile ("fuzz/corpus/state/depth-100000");
    const auto sixChannels = writeWav ("six.wav", 6, 1000);

    const auto out = dir.getChildFile ("out.wav");
    const auto existing = dir.getChildFile ("existing.wav");

    struct Case
    {
        const char* what;
        juce::StringArray args;
        const char* mentions;
    };

    const Case cases[] = {
        { "missing input", { dir.getChildFile ("nope.wav").getFullPathName(), "-o", out.getFullPathName() }, "no such file" },
        { "unreadable input", { notAudio.getFullPathName(), "-o", out.getFullPathName() }, "not a readable audio file" },
        { "six channels", { sixChannels.getFullPathName(), "-o", out.getFullPathName() }, "mono or stereo" },
        { "unknown parameter", { in.getFullPathName(), "-o", out.getFullPathName(), "--set", "inputGian=-6" }, "unknown parameter ID" },
        { "out of range", { in.getFullPathName(), "-o", out.getFullPathName(), "--set", "inputGain=20" }, "outside" },
        { "not a number", { in.getFullPathName(), "-o", out.getFullPathName(), "--set", "mix=lots" }, "not a number" },
        { "trailing text", { in.getFullPathName(), "-o", out.getFullPathName(), "--set", "mix=5-0" }, "not a number" },
        { "bad choice", { in.getFullPathName(), "-o", out.getFullPathName(), "--set", "driveType=9" }, "must be an index" },
        { "bad switch", { in.getFullPathName(), "-o", out.getFullPathName(), "--set", "enabled=maybe" }, "must be 0/1" },
        { "corrupt state", { in.getFullPathName(), "-o", out.getFullPathName(), "--load-state", corruptState.getFullPathName() }, "not a QV Veltrane state" },
        { "foreign state", { in.getFullPathName(), "-o", out.getFullPathName(), "--load-state", foreignState.getFullPathName() }, "not a QV Veltrane state: saved by another plug-in" },
        { "nested 100,000 deep", { in.getFullPathName(), "-o", out.getFullPathName(), "--load-state", deepState.getFullPathName() }, "not a QV Veltrane state: nested too deeply" },
        { "missing state", { in.getFullPathName(), "-o", out.getFullPathName(), "--load-state", dir.getChildFile ("x").getFullPathName() }, "cannot read state file" },
        { "output is input", { in.getFullPathName(), "-o", in.getFullPathName() }, "overwrite the input" },
        { "no output folder", { in.getFullPathName(), "-o", dir.getChildFile ("no/such/dir.wav").getFullPathName() }, "no such folder" },
        { "unknown option", { in.getFullPathName(), "--loud" }, "unknown option" },
        { "bad block size", { in.getFullPathName(), "--block", "0" }, "--block" },
        { "existing output kept", { in.getFullPathName(), "-o", existing.getFullPathName(), "--set", "mix=200" }, "outside" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        existing.replaceWithText ("keep me");

        const auto r = render (c.args);
        EXPECT_NE (r.exitCode, 0);
        const auto lines = juce::StringArray::fromLines (r.output.trimEnd());
        EXPECT_EQ (lines.size(), 1) << r.output;
        EXPECT_TRUE (r.output.startsWith ("veltrane-render: error: ")) << r.output;
        EXPECT_TRUE (r.output.contains (c.mentions)) << r.output;

        EXPECT_FALSE (out.exists());
        EXPECT_EQ (existing.loadFileAsString(), "keep me");
        EXPECT_EQ (in.loadFileAsString(), inBefore);

        // Nothing half-written is left behind under any name.
        const auto leftovers = dir.findChildFiles (juce::File::findFiles, false, "*.tmp;*temp*");
        EXPECT_TRUE (leftovers.isEmpty()) << leftovers[0].getFullPathName();
    }
}
