#pragma once

#include "presets/VeltraneUserPresetStore.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <cstdlib>
#include <unistd.h>

// A fresh folder per test standing in for the user's data folder: XDG_DATA_HOME points into
// it while the test runs. ctest runs tests as parallel processes, so the name is unique to
// the test, the process and a random number.
class PresetFolderFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root = juce::File::getSpecialLocation (juce::File::tempDirectory)
                   .getChildFile ("veltrane-presets-" + juce::String (info->test_suite_name()) + "-"
                                  + juce::String (info->name()).replaceCharacter ('/', '-') + "-"
                                  + juce::String ((int) getpid()) + "-"
                                  + juce::String::toHexString (juce::Random::getSystemRandom().nextInt64()));
        ASSERT_FALSE (root.exists());
        ASSERT_TRUE (root.createDirectory());

        if (const auto* old = std::getenv ("XDG_DATA_HOME"))
            savedDataHome = old;
        hadDataHome = std::getenv ("XDG_DATA_HOME") != nullptr;
        dataHome = root.getChildFile ("data");
        setenv ("XDG_DATA_HOME", dataHome.getFullPathName().toRawUTF8(), 1);
    }

    void TearDown() override
    {
        if (hadDataHome)
            setenv ("XDG_DATA_HOME", savedDataHome.toRawUTF8(), 1);
        else
            unsetenv ("XDG_DATA_HOME");
        root.deleteRecursively();
    }

    juce::File presetFolder() const { return dataHome.getChildFile ("VELTRANE/Presets"); }

    // Every file and folder below root, as paths relative to it.
    juce::StringArray everythingBelowRoot() const
    {
        juce::StringArray paths;
        for (const auto& f : root.findChildFiles (juce::File::findFilesAndDirectories, true, "*", juce::File::FollowSymlinks::no))
            paths.add (f.getRelativePathFrom (root));
        paths.sort (false);
        return paths;
    }

    juce::File root, dataHome;

private:
    juce::String savedDataHome;
    bool hadDataHome = false;
};
