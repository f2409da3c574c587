#include "RenderFiles.h"

#include <ebur128.h>

#include <functional>
#include <random>

// --loudness-target: the written file, after dither, measured by libebur128.
namespace
{
constexpr int rate = 48000;

struct Measured
{
    double integrated = 0.0, truePeakDb = 0.0;
};

Measured measureWithLibebur128 (const juce::AudioBuffer<float>& audio)
{
    const auto channels = (unsigned) audio.getNumChannels();
    std::unique_ptr<ebur128_state, void (*) (ebur128_state*)> state (
        ebur128_init (channels, (unsigned long) rate, EBUR128_MODE_I | EBUR128_MODE_TRUE_PEAK),
        [] (ebur128_state* s) { ebur128_destroy (&s); });

    std::vector<float> interleaved ((size_t) audio.getNumSamples() * channels);
    for (int i = 0; i < audio.getNumSamples(); ++i)
        for (unsigned ch = 0; ch < channels; ++ch)
            interleaved[(size_t) i * channels + ch] = audio.getSample ((int) ch, i);
    EXPECT_EQ (ebur128_add_frames_float (state.get(), interleaved.data(), (size_t) audio.getNumSamples()), EBUR128_SUCCESS);

    Measured m;
    ebur128_loudness_global (state.get(), &m.integrated);
    double peak = 0.0;
    for (unsigned ch = 0; ch < channels; ++ch)
    {
        double channelPeak = 0.0;
        ebur128_true_peak (state.get(), ch, &channelPeak);
        peak = std::max (peak, channelPeak);
    }
    m.truePeakDb = 20.0 * std::log10 (peak);
    return m;
}

float dbToGain (double db) { return (float) std::pow (10.0, db / 20.0); }

// EBU Tech 3341 case 3, shortened in the same spirit (the -36 dBFS parts well under the
// relative gate): 1 kHz in both channels, -36, -23, -36 dBFS.
juce::AudioBuffer<float> toneSteps()
{
    juce::AudioBuffer<float> b (2, 4 * rate);
    for (int i = 0; i < b.getNumSamples(); ++i)
    {
        const double db = i >= rate / 2 && i < 7 * rate / 2 ? -23.0 : -36.0;
        for (int ch = 0; ch < 2; ++ch)
            b.setSample (ch, i, dbToGain (db) * (float) std::sin (juce::MathConstants<double>::twoPi * 1000.0 * i / rate));
    }
    return b;
}

// Pink noise (Kellet's filter on white noise), different in each channel; about db - 11.6 LUFS.
juce::AudioBuffer<float> pinkNoise (double seconds, double db)
{
    juce::AudioBuffer<float> b (2, (int) (seconds * rate));
    std::mt19937 random (11);
    std::uniform_real_distribution<float> white (-1.0f, 1.0f);
    for (int ch = 0; ch < 2; ++ch)
    {
        float s[7] {};
        for (int i = 0; i < b.getNumSamples(); ++i)
        {
            const float w = white (random);
            s[0] = 0.99886f * s[0] + w * 0.0555179f;
            s[1] = 0.99332f * s[1] + w * 0.0750759f;
            s[2] = 0.96900f * s[2] + w * 0.1538520f;
            s[3] = 0.86650f * s[3] + w * 0.3104856f;
            s[4] = 0.55000f * s[4] + w * 0.5329522f;
            s[5] = -0.7616f * s[5] - w * 0.0168980f;
            const float pink = s[0] + s[1] + s[2] + s[3] + s[4] + s[5] + s[6] + w * 0.5362f;
            s[6] = w * 0.115926f;
            b.setSample (ch, i, 0.11f * dbToGain (db) * pink);
        }
    }
    return b;
}

// Syllables of voiced buzz and noise under a 4 Hz envelope, in phrases parted by digital silence.
juce::AudioBuffer<float> speechBursts()
{
    juce::AudioBuffer<float> b (1, 4 * rate);
    b.clear();
    std::mt19937 random (5);
    std::uniform_real_distribution<float> white (-1.0f, 1.0f);
    const std::array<std::pair<double, double>, 4> phrases { { { 0.1, 0.9 }, { 1.5, 1.1 }, { 2.9, 0.4 }, { 3.5, 0.45 } } };
    for (const auto& [start, length] : phrases)
    {
        for (int i = (int) (start * rate); i < (int) ((start + length) * rate); ++i)
        {
            const double t = (double) i / rate;
            const double envelope = std::pow (std::sin (juce::MathConstants<double>::pi * 4.0 * (t - start)), 2.0);
            const double f0 = 140.0 + 30.0 * std::sin (3.0 * t);
            double voiced = 0.0;
            for (int h = 1; h <= 12; ++h)
                voiced += std::sin (juce::MathConstants<double>::twoPi * f0 * h * t) / h;
            b.setSample (0, i, (float) (envelope * (0.12 * voiced + 0.03 * white (random))));
        }
    }
    return b;
}

// Chords of harmonic tones changing each half second, with a decaying noise hit on each beat.
juce::AudioBuffer<float> musicLike()
{
    juce::AudioBuffer<float> b (2, 4 * rate);
    std::mt19937 random (3);
    std::uniform_real_distribution<float> white (-1.0f, 1.0f);
    const std::array<std::array<double, 3>, 4> chords { { { 220.0, 277.2, 329.6 }, { 196.0, 246.9, 293.7 },
                                                          { 174.6, 220.0, 261.6 }, { 164.8, 207.7, 246.9 } } };
    for (int i = 0; i < b.getNumSamples(); ++i)
    {
        const double t = (double) i / rate;
        const auto& chord = chords[(size_t) (t * 2.0) % chords.size()];
        double tones = 0.0;
        for (const auto f : chord)
            for (int h = 1; h <= 4; ++h)
                tones += std::sin (juce::MathConstants<double>::twoPi * f * h * t) / (h * h);
        const double hit = std::exp (-std::fmod (t, 0.25) * 30.0) * white (random);
        for (int ch = 0; ch < 2; ++ch)
            b.setSample (ch, i, (float) (0.06 * tones + 0.25 * hit * (ch == 0 ? 1.0 : 0.8)));
    }
    return b;
}

struct TargetCase
{
    const char* name;
    std::function<juce::AudioBuffer<float>()> signal;
    double targetLufs, truePeakMaxDb;
};

std::ostream& operator<< (std::ostream& out, const TargetCase& c) { return out << c.name; }

class RenderLoudnessTarget : public ToolTempFolderTest, public ::testing::WithParamInterface<TargetCase>
{
protected:
    // Renders input to out.wav (16-bit, dithered) at the case's target; returns the JSON report.
    juce::var renderToTarget (const juce::File& input, const juce::File& output, const TargetCase& c)
    {
        const auto run = render ({ input.getFullPathName(), "-o", output.getFullPathName(), "--bits", "16", "--json",
                                   "--loudness-target", juce::String (c.targetLufs) + "LUFS",
                                   "--true-peak-max", juce::String (c.truePeakMaxDb) + "dBTP" });
        EXPECT_EQ (run.exitCode, 0) << run.output;
        return juce::JSON::parse (run.output);
    }
};
} // namespace

TEST_P (RenderLoudnessTarget, WrittenFileMeetsTargetAndCeiling)
{
    const auto& c = GetParam();
    const auto input = dir.getChildFile ("in.wav");
    ASSERT_TRUE (SoundFile::write (input, SF_FORMAT_WAV | SF_FORMAT_FLOAT, c.signal()));
    const auto output = dir.getChildFile ("out.wav");

    const auto report = renderToTarget (input, output, c);
    const auto& delivery = report["loudnessTarget"];
    ASSERT_TRUE (delivery.isObject()) << juce::JSON::toString (report);

    const auto written = SoundFile::read (output);
    ASSERT_EQ (written.subtype(), SF_FORMAT_PCM_16);
    const auto measured = measureWithLibebur128 (written.audio);

    EXPECT_LE (measured.truePeakDb, c.truePeakMaxDb);
    EXPECT_TRUE ((bool) delivery["ceilingHeld"]);
    if ((bool) delivery["ceilingLimited"])
    {
        // Held back by the ceiling: below the target by the amount the report names.
        EXPECT_LT (measured.integrated, c.targetLufs - 0.1);
        EXPECT_NEAR (measured.integrated, c.targetLufs + (double) delivery["missedByLu"], 0.1);
        EXPECT_GT (measured.truePeakDb, c.truePeakMaxDb - 0.2);
    }
    else
    {
        EXPECT_NEAR (measured.integrated, c.targetLufs, 0.1);
    }
    EXPECT_NEAR ((double) delivery["achievedLufs"], measured.integrated, 0.1);

    // The same samples as one plain render with the output fader where the target put it.
    if ((double) delivery["afterChainGainDb"] == 0.0)
    {
        const auto single = dir.getChildFile ("single.wav");
        const auto run = render ({ input.getFullPathName(), "-o", single.getFullPathName(), "--bits", "16",
                                   "--set", "outputGain=" + delivery["outputGainDb"].toString() + "dB" });
        ASSERT_EQ (run.exitCode, 0) << run.output;
        EXPECT_TRUE (single.hasIdenticalContentTo (output));
    }
}

INSTANTIATE_TEST_SUITE_P (
    Signals, RenderLoudnessTarget,
    ::testing::Values (TargetCase { "ebu3341case3", toneSteps, -23.0, -1.0 },
                       TargetCase { "pinkNoisePodcast", [] { return pinkNoise (3.0, -12.0); }, -16.0, -1.0 },
                       TargetCase { "pinkNoiseHeldByCeiling", [] { return pinkNoise (3.0, -8.0); }, -14.0, -8.0 },
                       TargetCase { "quietPinkNoiseBeyondFader", [] { return pinkNoise (3.0, -50.0); }, -16.0, -1.0 },
                       TargetCase { "speechBurstsWithSilence", speechBursts, -16.0, -1.0 },
                       TargetCase { "musicStreaming", musicLike, -14.0, -1.0 }),
    [] (const auto& param) { return std::string (param.param.name); });

// Each file of a batch to the target on its own; one too short and one silent are named
// with the reason and the others complete.
TEST_F (RenderLoudnessTarget, BatchTakesEachFileToTheTargetAndNamesTheUnmeasurable)
{
    const std::vector<std::pair<juce::String, juce::AudioBuffer<float>>> files {
        { "loud.wav", pinkNoise (2.0, -14.0) },
        { "short.wav", pinkNoise (0.3, -20.0) },
        { "quiet.wav", pinkNoise (2.0, -40.0) },
        { "silent.wav", juce::AudioBuffer<float> (2, rate) },
    };
    juce::StringArray args;
    for (const auto& [name, audio] : files)
    {
        auto a = audio;
        if (name == "silent.wav")
            a.clear();
        ASSERT_TRUE (SoundFile::write (dir.getChildFile (name), SF_FORMAT_WAV | SF_FORMAT_FLOAT, a));
        args.add (dir.getChildFile (name).getFullPathName());
    }
    const auto out = dir.getChildFile ("out");
    args.addArray ({ "--output-dir", out.getFullPathName(), "--bits", "24", "--loudness-target", "-23LUFS" });

    const auto r = render (args);
    EXPECT_EQ (r.exitCode, 1) << r.output;
    EXPECT_TRUE (r.output.contains ("target -23.0 LUFS, true-peak ceiling -1.0 dBTP")) << r.output;
    for (const auto* name : { "short.wav", "silent.wav" })
    {
        EXPECT_TRUE (r.output.contains (juce::String (name).paddedRight (' ', 29) + "FAILED")) << r.output;
        EXPECT_FALSE (out.getChildFile (name).exists()) << name;
    }
    EXPECT_TRUE (r.output.contains ("cannot bring it to -23.0 LUFS: too short or too quiet to measure")) << r.output;
    EXPECT_TRUE (r.output.contains ("4 files: 2 rendered, 2 failed")) << r.output;

    for (const auto* name : { "loud.wav", "quiet.wav" })
    {
        const auto written = SoundFile::read (out.getChildFile (name));
        ASSERT_TRUE (written.ok()) << name;
        EXPECT_NEAR (measureWithLibebur128 (written.audio).integrated, -23.0, 0.1) << name;
    }
}

// The text report of a delivery held back by its ceiling, and the options' mistakes.
TEST_F (RenderLoudnessTarget, TextReportNamesTheMissAndOptionsAreChecked)
{
    const auto input = dir.getChildFile ("in.wav");
    ASSERT_TRUE (SoundFile::write (input, SF_FORMAT_WAV | SF_FORMAT_FLOAT, pinkNoise (2.0, -20.0)));
    const auto output = dir.getChildFile ("out.wav");

    const auto text = render ({ input.getFullPathName(), "-o", output.getFullPathName(), "--loudness-target", "-10 LUFS",
                                "--true-peak-max", "-6" });
    ASSERT_EQ (text.exitCode, 0) << text.output;
    EXPECT_TRUE (text.output.contains ("delivery:    target -10.00 LUFS, true-peak ceiling -6.00 dBTP")) << text.output;
    EXPECT_TRUE (text.output.contains (", ceiling held\n")) << text.output;
    EXPECT_TRUE (text.output.contains ("LU: the gain stopped at the true-peak ceiling")) << text.output;

    const std::vector<std::pair<juce::StringArray, juce::String>> mistakes {
        { { "--true-peak-max", "-1" }, "option --true-peak-max goes with --loudness-target" },
        { { "--loudness-target", "-16dB" }, "option --loudness-target needs a loudness from -60 to -5 LUFS" },
        { { "--loudness-target", "0LUFS" }, "option --loudness-target needs a loudness from -60 to -5 LUFS" },
        { { "--loudness-target", "-16", "--true-peak-max", "1" }, "option --true-peak-max needs a ceiling from -20 to 0 dBTP" },
    };
    for (const auto& [options, message] : mistakes)
    {
        auto args = juce::StringArray { input.getFullPathName(), "-o", dir.getChildFile ("x.wav").getFullPathName() };
        args.addArray (options);
        const auto r = render (args);
        EXPECT_EQ (r.exitCode, 2) << r.output;
        EXPECT_TRUE (r.output.contains (message)) << options.joinIntoString (" ") << ": " << r.output;
    }
}
