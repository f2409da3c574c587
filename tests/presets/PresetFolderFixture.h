#pragma once

#include "presets/VeltraneUserPresetStore.h"
#include "support/ScopedDataHome.h"

#include <gtest/gtest.h>

#include <memory>

// A test with its own data folder (XDG_DATA_HOME) for user presets.
class PresetFolderFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        scoped = std::make_unique<ScopedDataHome>();
        root = scoped->root;
        dataHome = scoped->dataHome();
        ASSERT_TRUE (root.isDirectory());
    }

    void TearDown() override { scoped.reset(); }

    juce::File presetFolder() const { return scoped->presetFolder(); }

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
    std::unique_ptr<ScopedDataHome> scoped;
};
