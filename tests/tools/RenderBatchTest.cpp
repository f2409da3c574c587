#include "RenderFiles.h"

#include <gtest/gtest.h>

namespace
{
class RenderBatch : public ToolTempFolderTest
{
protected:
    // Four short stereo files of different tones and one that is not audio.
    juce::StringArray makeInputs()
    {
        juce::StringArray paths;
        for (int i = 0; i < 4; ++i)
        {
            const auto file = dir.getChildFile ("take" + juce::String (i) + ".wav");
            sources.push_back (makeSine (2, 24000, 0.1f * (float) (i + 1), (200.0 + 100.0 * i) / 48000.0));
            EXPECT_TRUE (SoundFile::write (file, SF_FORMAT_WAV | SF_FORMAT_FLOAT, sources.back()));
            paths.add (file.getFullPathName());
            if (i == 1)
            {
                const auto corrupt = dir.getChildFile ("corrupt.wav");
                corrupt.replaceWithText ("RIFF....WAVEnot really");
                paths.add (corrupt.getFullPathName());
            }
        }
        return paths;
    }

    std::vector<juce::AudioBuffer<float>> sources;
};
} // namespace

TEST_F (RenderBatch, OneCorruptFileFailsAloneAndTheOthersComplete)
{
    const auto inputs = makeInputs();
    const auto out = dir.getChildFile ("out");

    auto args = inputs;
    args.addArray (juce::StringArray { "--output-dir", out.getFullPathName(), "--jobs", "3" });
    const auto r = render (args);

    EXPECT_EQ (r.exitCode, 1) << r.output;
    const auto lines = juce::StringArray::fromLines (r.output);

    // One progress line per file, then the summary.
    for (const auto& path : inputs)
    {
        int progressLines = 0;
        for (const auto& l : lines)
            if (l.startsWith ("[") && l.contains ("/5] ") && l.contains (path))
                ++progressLines;
        EXPECT_EQ (progressLines, 1) << path << "\n" << r.output;
    }
    EXPECT_TRUE (r.output.contains ("failed " + inputs[2] + ": cannot read input '" + inputs[2]
                                    + "': its header is truncated")) << r.output;
    EXPECT_TRUE (r.output.contains ("corrupt.wav                  FAILED")) << r.output;
    EXPECT_TRUE (r.output.contains ("5 files: 4 rendered, 1 failed")) << r.output;

    // The good files are rendered in full (default settings pass audio through).
    int k = 0;
    for (int i = 0; i < inputs.size(); ++i)
    {
        const auto name = juce::File (inputs[i]).getFileName();
        if (name == "corrupt.wav")
        {
            EXPECT_FALSE (out.getChildFile (name).exists());
            continue;
        }
        const auto back = SoundFile::read (out.getChildFile (name));
        ASSERT_EQ (back.audio.getNumSamples(), 24000) << name;
        for (int s = 0; s < 24000; s += 97)
            ASSERT_EQ (back.audio.getSample (1, s), sources[(size_t) k].getSample (1, s)) << name << " " << s;
        ++k;
    }
    EXPECT_TRUE (out.findChildFiles (juce::File::findFiles, false, "*temp*").isEmpty());
}

TEST_F (RenderBatch, JsonArrayHasOneEntryPerFileAndTheExitStatusSaysAllSucceeded)
{
    const auto inputs = makeInputs();
    const auto out = dir.getChildFile ("json-out");

    auto args = inputs;
    args.addArray (juce::StringArray { "--output-dir", out.getFullPathName(), "--json", "--bits", "24" });
    const auto r = ToolRun::start (VELTRANE_RENDER_PATH, args, 300000, juce::ChildProcess::wantStdOut);
    EXPECT_EQ (r.exitCode, 1);

    const auto report = juce::JSON::parse (r.output);
    ASSERT_TRUE (report.isArray()) << r.output;
    ASSERT_EQ (report.size(), 5);
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_EQ (report[i]["input"].toString(), inputs[i]);
        if (i == 2)
            EXPECT_TRUE (report[i]["error"].toString().contains ("its header is truncated"));
        else
        {
            EXPECT_EQ (report[i]["sampleFormat"].toString(), "24-bit");
            EXPECT_NEAR ((double) report[i]["peakOutDb"], 20.0 * std::log10 (0.1 * (i < 2 ? i + 1 : i)), 0.05);
        }
    }

    // Without the corrupt file every render succeeds.
    auto good = inputs;
    good.remove (2);
    good.addArray (juce::StringArray { "--output-dir", out.getFullPathName() });
    const auto ok = render (good);
    EXPECT_EQ (ok.exitCode, 0) << ok.output;
    EXPECT_TRUE (ok.output.contains ("4 files: 4 rendered, 0 failed")) << ok.output;
}

TEST_F (RenderBatch, OutputsThatWouldCollideOrCannotBeNamedAreRefused)
{
    const auto a = dir.getChildFile ("a/take.wav"), b = dir.getChildFile ("b/take.wav");
    ASSERT_TRUE (a.getParentDirectory().createDirectory() && b.getParentDirectory().createDirectory());
    ASSERT_TRUE (SoundFile::write (a, SF_FORMAT_WAV | SF_FORMAT_PCM_16, makeSine (1, 4800, 0.5f)));
    ASSERT_TRUE (SoundFile::write (b, SF_FORMAT_WAV | SF_FORMAT_PCM_16, makeSine (1, 4800, 0.25f)));
    const auto out = dir.getChildFile ("out");

    const auto r = render ({ a.getFullPathName(), b.getFullPathName(), "--output-dir", out.getFullPathName() });
    EXPECT_EQ (r.exitCode, 1);
    EXPECT_TRUE (r.output.contains ("failed " + b.getFullPathName() + ": its output '" + out.getChildFile ("take.wav").getFullPathName()
                                    + "' is also the output of '" + a.getFullPathName() + "'")) << r.output;
    EXPECT_NEAR (SoundFile::read (out.getChildFile ("take.wav")).audio.getMagnitude (0, 0, 4800), 0.5f, 1.0e-3f);

    const auto two = render ({ a.getFullPathName(), b.getFullPathName(), "-o", dir.getChildFile ("x.wav").getFullPathName() });
    EXPECT_EQ (two.exitCode, 2);
    EXPECT_TRUE (two.output.contains ("with several inputs use --output-dir")) << two.output;
}
