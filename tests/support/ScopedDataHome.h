#pragma once

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <cstdlib>
#include <unistd.h>

// Points XDG_DATA_HOME (where the user's presets live) at a fresh folder for the current
// test and removes it afterwards, so that no test reads or writes the real one. ctest runs
// tests as parallel processes: the name holds the test, the process and a random number.
class ScopedDataHome
{
public:
    ScopedDataHome()
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        const juce::String test = info != nullptr ? juce::String (info->test_suite_name()) + "-" + info->name() : "no-test";
        root = juce::File::getSpecialLocation (juce::File::tempDirectory)
                   .getChildFile ("veltrane-" + test.replaceCharacter ('/', '-') + "-" + juce::String ((int) getpid()) + "-"
                                  + juce::String::toHexString (juce::Random::getSystemRandom().nextInt64()));
        root.createDirectory();

        if (const auto* old = std::getenv ("XDG_DATA_HOME"))
        {
            hadDataHome = true;
            savedDataHome = old;
        }
        setenv ("XDG_DATA_HOME", dataHome().getFullPathName().toRawUTF8(), 1);
    }

    ~ScopedDataHome()
    {
        if (hadDataHome)
            setenv ("XDG_DATA_HOME", savedDataHome.toRawUTF8(), 1);
        else
            unsetenv ("XDG_DATA_HOME");
        root.deleteRecursively();
    }

    juce::File dataHome() const { return root.getChildFile ("data"); }
    juce::File presetFolder() const { return dataHome().getChildFile ("VELTRANE/Presets"); }

    juce::File root;

private:
    juce::String savedDataHome;
    bool hadDataHome = false;

    JUCE_DECLARE_NON_COPYABLE (ScopedDataHome)
};
