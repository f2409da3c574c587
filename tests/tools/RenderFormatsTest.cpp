#include "RenderFiles.h"
#include "VeltraneWavRf64.h"

#include <gtest/gtest.h>
#include <juce_audio_formats/juce_audio_formats.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fcntl.h>
#include <unistd.h>

namespace
{
class RenderFormats : public ToolTempFolderTest
{
};

struct FormatCase
{
    const char* extension;
    const char* bits;
    int major, subtype;
    double lsb; // one step of the stored format; 0 for float
};

const FormatCase formatCases[] = {
    { "wav", "16", SF_FORMAT_WAV, SF_FORMAT_PCM_16, 1.0 / 32768.0 },
    { "wav", "24", SF_FORMAT_WAV, SF_FORMAT_PCM_24, 1.0 / 8388608.0 },
    { "wav", "32i", SF_FORMAT_WAV, SF_FORMAT_PCM_32, 1.0 / 2147483648.0 },
    { "wav", "32", SF_FORMAT_WAV, SF_FORMAT_FLOAT, 0.0 },
    { "aiff", "16", SF_FORMAT_AIFF, SF_FORMAT_PCM_16, 1.0 / 32768.0 },
    { "aif", "24", SF_FORMAT_AIFF, SF_FORMAT_PCM_24, 1.0 / 8388608.0 },
    { "flac", "16", SF_FORMAT_FLAC, SF_FORMAT_PCM_16, 1.0 / 32768.0 },
    { "flac", "24", SF_FORMAT_FLAC, SF_FORMAT_PCM_24, 1.0 / 8388608.0 },
};

float largestDifference (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    float d = 0.0f;
    for (int ch = 0; ch < a.getNumChannels(); ++ch)
        for (int i = 0; i < a.getNumSamples(); ++i)
            d = std::max (d, std::abs (a.getSample (ch, i) - b.getSample (ch, i)));
    return d;
}
} // namespace

// The default settings pass audio through unchanged, so what comes back is the input
// quantised to the output format: within half a step undithered, within 1.5 steps dithered.
TEST_F (RenderFormats, EachFormatAndDepthRoundTripsThroughASecondReader)
{
    const auto source = makeSine (2, 24000, 0.7f);
    const auto in = dir.getChildFile ("in.wav");
    ASSERT_TRUE (SoundFile::write (in, SF_FORMAT_WAV | SF_FORMAT_FLOAT, source));

    for (const auto& c : formatCases)
        for (const bool dither : { false, true })
        {
            SCOPED_TRACE (juce::String (c.extension) + " " + c.bits + (dither ? " dithered" : ""));
            const auto out = dir.getChildFile (juce::String ("out-") + c.bits + (dither ? "-d." : ".") + c.extension);
            juce::StringArray args { in.getFullPathName(), "-o", out.getFullPathName(), "--bits", c.bits };
            if (! dither)
                args.add ("--no-dither");

            const auto r = render (args);
            ASSERT_EQ (r.exitCode, 0) << r.output;

            const auto back = SoundFile::read (out);
            ASSERT_TRUE (back.ok()) << sf_strerror (nullptr);
            EXPECT_EQ (back.major(), c.major);
            EXPECT_EQ (back.subtype(), c.subtype);
            EXPECT_EQ (back.info.samplerate, 48000);
            ASSERT_EQ (back.audio.getNumChannels(), 2);
            ASSERT_EQ (back.audio.getNumSamples(), source.getNumSamples());

            const double tolerance = c.lsb == 0.0 ? 1.0e-7 : (dither && c.lsb > 0.0 ? 1.5 : 0.5) * c.lsb + 1.0e-7;
            EXPECT_LE (largestDifference (back.audio, source), tolerance);
        }
}

// Inputs written by libsndfile in every format; without --bits the output keeps the
// input's sample format, and fixed-point samples come back exactly when undithered.
TEST_F (RenderFormats, ReadsEveryFormatAndKeepsItsSampleFormatByDefault)
{
    for (const auto& c : formatCases)
    {
        SCOPED_TRACE (juce::String (c.extension) + " " + c.bits);
        // Steps a float holds exactly, so that reading them as floats loses nothing.
        const int bits = c.lsb == 0.0 ? 16 : std::min (24, juce::String (c.bits).getIntValue());
        const auto source = makeSteppedNoise (1, 9000, bits);
        const auto in = dir.getChildFile (juce::String ("in") + c.bits + "." + c.extension);
        ASSERT_TRUE (SoundFile::write (in, c.major | c.subtype, source));

        const auto out = dir.getChildFile (juce::String ("out") + c.bits + "." + c.extension);
        const auto r = render ({ in.getFullPathName(), "-o", out.getFullPathName(), "--no-dither" });
        ASSERT_EQ (r.exitCode, 0) << r.output;

        const auto back = SoundFile::read (out);
        ASSERT_TRUE (back.ok());
        EXPECT_EQ (back.major(), c.major);
        EXPECT_EQ (back.subtype(), c.subtype);
        ASSERT_EQ (back.audio.getNumSamples(), source.getNumSamples());
        EXPECT_EQ (largestDifference (back.audio, source), 0.0f);
    }

    // A float input written to FLAC, which stores no floats, becomes 24-bit.
    const auto floatIn = dir.getChildFile ("float.wav");
    ASSERT_TRUE (SoundFile::write (floatIn, SF_FORMAT_WAV | SF_FORMAT_FLOAT, makeSine (2, 4800, 0.5f)));
    const auto flacOut = dir.getChildFile ("float.flac");
    ASSERT_EQ (render ({ floatIn.getFullPathName(), "-o", flacOut.getFullPathName() }).exitCode, 0);
    EXPECT_EQ (SoundFile::read (flacOut).subtype(), SF_FORMAT_PCM_24);
}

TEST_F (RenderFormats, RefusesWhatItCannotWriteBeforeAnyWork)
{
    const auto in = dir.getChildFile ("in.wav");
    ASSERT_TRUE (SoundFile::write (in, SF_FORMAT_WAV | SF_FORMAT_FLOAT, makeSine (2, 4800, 0.5f)));

    struct Case
    {
        const char* output;
        const char* bits;
        const char* mentions;
    };
    const Case cases[] = {
        { "x.mp3", nullptr, "supported: .wav, .wave, .aif, .aiff, .flac" },
        { "x.aiff.ogg", nullptr, "'.ogg' is not one we write" },
        { "noextension", nullptr, "it has none" },
        { "x.flac", "32", "FLAC file cannot store 32-bit float samples (it takes 24-bit, 16-bit)" },
        { "x.aiff", "32", "AIFF file cannot store 32-bit float" },
        { "x.flac", "32i", "FLAC file cannot store 32-bit integer" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.output);
        juce::StringArray args { in.getFullPathName(), "-o", dir.getChildFile (c.output).getFullPathName() };
        if (c.bits != nullptr)
            args.addArray (juce::StringArray { "--bits", c.bits });

        const auto r = render (args);
        EXPECT_NE (r.exitCode, 0);
        EXPECT_TRUE (r.output.startsWith ("veltrane-render: error: ")) << r.output;
        EXPECT_TRUE (r.output.contains (c.mentions)) << r.output;
        EXPECT_EQ (juce::StringArray::fromLines (r.output.trimEnd()).size(), 1) << r.output;
        EXPECT_EQ (dir.getNumberOfChildFiles (juce::File::findFiles), 1); // only the input
    }
}

// A sine peaking at +6 dBFS written at 16 bits: every sample above full scale is counted,
// reported with the peak, and stored at full scale.
TEST_F (RenderFormats, CountsAndReportsClippedSamples)
{
    const auto source = makeSine (2, 48000, 2.0f);
    const auto in = dir.getChildFile ("hot.wav");
    ASSERT_TRUE (SoundFile::write (in, SF_FORMAT_WAV | SF_FORMAT_FLOAT, source));

    juce::int64 expected = 0;
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < source.getNumSamples(); ++i)
        {
            const double x = (double) source.getSample (ch, i) * 32768.0;
            expected += (x >= 32767.5 || x < -32768.5) ? 1 : 0;
        }
    ASSERT_GT (expected, 40000);

    const auto out = dir.getChildFile ("hot-16.wav");
    const auto text = render ({ in.getFullPathName(), "-o", out.getFullPathName(), "--bits", "16", "--no-dither" });
    ASSERT_EQ (text.exitCode, 0) << text.output;
    EXPECT_TRUE (text.output.contains ("veltrane-render: warning: " + juce::String (expected)
                                       + " samples clipped writing 16-bit")) << text.output;
    EXPECT_TRUE (text.output.contains ("peak out 6.02 dBFS")) << text.output;
    EXPECT_TRUE (text.output.contains ("clipped:     " + juce::String (expected) + " samples")) << text.output;

    const auto back = SoundFile::read (out);
    ASSERT_EQ (back.ints.size(), (size_t) (2 * source.getNumSamples()));
    for (size_t i = 0; i < back.ints.size(); ++i)
    {
        const float x = source.getSample ((int) (i % 2), (int) (i / 2));
        if (std::abs (x) >= 1.0f)
        {
            ASSERT_EQ (back.ints[i], x > 0.0f ? 32767 : -32768) << i;
        }
    }

    const auto json = ToolRun::start (VELTRANE_RENDER_PATH, { in.getFullPathName(), "-o", out.getFullPathName(), "--bits", "16",
                                                              "--no-dither", "--json" },
                                      120000, juce::ChildProcess::wantStdOut);
    ASSERT_EQ (json.exitCode, 0);
    const auto report = juce::JSON::parse (json.output);
    EXPECT_EQ ((juce::int64) report["clippedSamples"], expected) << json.output;
    EXPECT_NEAR ((double) report["peakOutDb"], 6.02, 0.01);
    EXPECT_EQ (report["sampleFormat"].toString(), "16-bit");

    // 32-bit float keeps the overs: nothing clips.
    const auto floatOut = dir.getChildFile ("hot-float.wav");
    const auto kept = render ({ in.getFullPathName(), "-o", floatOut.getFullPathName(), "--bits", "32" });
    ASSERT_EQ (kept.exitCode, 0);
    EXPECT_FALSE (kept.output.contains ("warning")) << kept.output;
    EXPECT_NEAR (SoundFile::read (floatOut).audio.getMagnitude (0, 0, 48000), 2.0f, 1.0e-3f);
}

// TPDF dither of +-1 LSB on digital silence: values -1, 0, +1 with mean 0 and rms of half a
// step (a quarter of the samples leave zero); undithered silence stays silent.
TEST_F (RenderFormats, DitherOnSilenceHasZeroMeanAndHalfAStepRms)
{
    juce::AudioBuffer<float> silence (1, 480000);
    silence.clear();
    const auto in = dir.getChildFile ("silence.wav");
    ASSERT_TRUE (SoundFile::write (in, SF_FORMAT_WAV | SF_FORMAT_FLOAT, silence));

    for (const char* bits : { "16", "24" })
    {
        SCOPED_TRACE (bits);
        const auto out = dir.getChildFile (juce::String ("dither") + bits + ".wav");
        ASSERT_EQ (render ({ in.getFullPathName(), "-o", out.getFullPathName(), "--bits", bits }).exitCode, 0);

        const auto back = SoundFile::read (out);
        ASSERT_EQ (back.ints.size(), (size_t) 480000);
        double sum = 0.0, squares = 0.0;
        for (const int v : back.ints)
        {
            ASSERT_LE (std::abs (v), 1);
            sum += v;
            squares += (double) v * v;
        }
        const double n = (double) back.ints.size();
        EXPECT_NEAR (sum / n, 0.0, 0.005);                 // about 7 standard errors
        EXPECT_NEAR (std::sqrt (squares / n), 0.5, 0.01);

        const auto plain = dir.getChildFile (juce::String ("plain") + bits + ".wav");
        ASSERT_EQ (render ({ in.getFullPathName(), "-o", plain.getFullPathName(), "--bits", bits, "--no-dither" }).exitCode, 0);
        const auto quiet = SoundFile::read (plain);
        EXPECT_TRUE (std::all_of (quiet.ints.begin(), quiet.ints.end(), [] (int v) { return v == 0; }));
    }
}

// JUCE's WAV writer gives a file whose audio is just under 4 GiB a RIFF size that wrapped
// around 32 bits, and readers then find no audio at all; the render tool turns such a file
// into RF64 in place. Shown on a sparse file holding JUCE's header with the sizes it writes
// for 0xfffffffc bytes of 16-bit stereo audio.
TEST_F (RenderFormats, WavFilesPastTheRiffSizeLimitBecomeRf64)
{
    const auto small = dir.getChildFile ("small.wav");
    {
        juce::WavAudioFormat wav;
        auto stream = std::make_unique<juce::FileOutputStream> (small);
        std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (stream.get(), 48000.0, 2, 16, {}, 0));
        ASSERT_NE (writer, nullptr);
        stream.release();
        juce::AudioBuffer<float> frame (2, 1);
        frame.clear();
        ASSERT_TRUE (writer->writeFromAudioSampleBuffer (frame, 0, 1));
    }
    juce::MemoryBlock header;
    ASSERT_TRUE (small.loadFileAsData (header));
    const auto smallBytes = header;

    const auto* bytes = static_cast<const char*> (header.getData());
    const auto dataChunk = (size_t) (std::search (bytes, bytes + header.getSize(), "data", "data" + 4) - bytes);
    ASSERT_LT (dataChunk + 8, header.getSize());
    const std::uint64_t audioBytes = 0xfffffffcull, fileBytes = dataChunk + 8 + audioBytes;
    header.setSize (dataChunk + 8);
    auto* h = static_cast<std::uint8_t*> (header.getData());
    for (size_t i = 0; i < 4; ++i)
    {
        h[4 + i] = (std::uint8_t) ((fileBytes - 8) >> (8 * i));          // wrapped, as JUCE writes it
        h[dataChunk + 4 + i] = (std::uint8_t) (audioBytes >> (8 * i));
    }

    const auto big = dir.getChildFile ("big.wav");
    ASSERT_TRUE (big.replaceWithData (header.getData(), header.getSize()));
    ASSERT_EQ (::truncate (big.getFullPathName().toRawUTF8(), (off_t) fileBytes), 0);

    for (const auto& file : { big, small })
    {
        const int fd = ::open (file.getFullPathName().toRawUTF8(), O_RDWR);
        ASSERT_GE (fd, 0);
        EXPECT_TRUE (VeltraneWavRf64::fixOversizedRiff (fd));
        ::close (fd);
    }

    SF_INFO info {};
    SNDFILE* sf = sf_open (big.getFullPathName().toRawUTF8(), SFM_READ, &info);
    ASSERT_NE (sf, nullptr) << sf_strerror (nullptr);
    EXPECT_EQ ((std::uint64_t) info.frames, audioBytes / 4);
    EXPECT_EQ (info.format & SF_FORMAT_TYPEMASK, SF_FORMAT_RF64);
    sf_close (sf);

    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatReader> reader (wav.createReaderFor (new juce::FileInputStream (big), true));
    ASSERT_NE (reader, nullptr);
    EXPECT_EQ ((std::uint64_t) reader->lengthInSamples, audioBytes / 4);

    // A file within the limit is left as it was.
    juce::MemoryBlock smallAfter;
    ASSERT_TRUE (small.loadFileAsData (smallAfter));
    EXPECT_TRUE (smallAfter == smallBytes);
}
