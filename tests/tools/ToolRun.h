#pragma once

#include <gtest/gtest.h>

#include <juce_core/juce_core.h>

#include <unistd.h>

// Runs one of the project's command-line tools and keeps what it printed.
struct ToolRun
{
    int exitCode = -1;
    juce::String output;   // stdout and stderr together

    // streams: juce::ChildProcess's flags; stdout only leaves stderr on the test's own.
    static ToolRun start (const juce::String& executable, const juce::StringArray& args, int timeoutMs = 120000,
                          int streams = juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr)
    {
        juce::StringArray command { executable };
        command.addArray (args);

        juce::ChildProcess process;
        ToolRun run;
        if (! process.start (command, streams))
            return run;

        run.output = process.readAllProcessOutput();
        process.waitForProcessToFinish (timeoutMs);

        // Debug builds print JUCE's version first and report its assertions on stderr; a
        // tool's run must have none.
        const auto banner = juce::SystemStats::getJUCEVersion() + "\n";
        if (run.output.startsWith (banner))
            run.output = run.output.substring (banner.length());
        EXPECT_FALSE (run.output.contains ("JUCE Assertion failure")) << run.output;
        run.exitCode = (int) process.getExitCode();
        return run;
    }
};

// A fresh folder per test, removed afterwards. ctest runs tests as parallel processes, so the
// name is unique to the test and the process.
class ToolTempFolderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = juce::File::getSpecialLocation (juce::File::tempDirectory)
                  .getChildFile ("veltrane-" + juce::String (info->test_suite_name()) + "-" + juce::String (info->name())
                                 + "-" + juce::String ((int) getpid()) + "-"
                                 + juce::String::toHexString (juce::Random::getSystemRandom().nextInt64()));
        ASSERT_FALSE (dir.exists());
        ASSERT_TRUE (dir.createDirectory());
    }

    void TearDown() override { dir.deleteRecursively(); }

    juce::File dir;
};
