#include <gtest/gtest.h>

#include "ToolRun.h"
#include "../support/ScopedDataHome.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
// The written files, one path a line.
juce::StringArray writtenFiles (const ToolRun& run)
{
    auto lines = juce::StringArray::fromLines (run.output);
    lines.removeEmptyStrings();
    return lines;
}

ToolRun editorShot (const juce::StringArray& args)
{
    return ToolRun::start (VELTRANE_EDITORSHOT_PATH, args);
}

// Share of pixels that differ between two pictures of the same size.
double differingShare (const juce::Image& a, const juce::Image& b)
{
    int differing = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            differing += a.getPixelAt (x, y) != b.getPixelAt (x, y) ? 1 : 0;
    return (double) differing / (a.getWidth() * a.getHeight());
}

class EditorShotCommand : public ToolTempFolderTest
{
};
} // namespace

TEST_F (EditorShotCommand, PopupsShowEachListAndTheOverlayOverTheEditorAtEverySize)
{
    const ScopedDataHome dataHome;   // the example user presets go here
    const auto run = editorShot ({ "--popups", "--example-user-presets", "--seconds", "0.2", dir.getFullPathName() });
    ASSERT_EQ (run.exitCode, 0) << run.output;
    ASSERT_EQ (writtenFiles (run).size(), 15) << run.output;
    EXPECT_EQ (dataHome.presetFolder().findChildFiles (juce::File::findFiles, true, "*.veltranepreset").size(), 5);

    const std::pair<int, int> sizes[] { { 50, 1064 }, { 75, 1596 }, { 100, 2128 } };
    for (const auto& [percent, width] : sizes)
    {
        const auto stem = "editor-" + juce::String (percent);
        const auto base = juce::ImageFileFormat::loadFrom (dir.getChildFile (stem + ".png"));
        ASSERT_TRUE (base.isValid()) << stem;
        EXPECT_EQ (base.getWidth(), width) << stem;

        // Each open popup changes a part of the picture, none leaves it alone.
        const std::pair<const char*, double> popups[] { { "-presets", 0.03 }, { "-save-preset", 0.01 }, { "-themes", 0.02 },
                                                        { "-settings", 0.5 } };
        for (const auto& [suffix, minimumShare] : popups)
        {
            const auto shot = juce::ImageFileFormat::loadFrom (dir.getChildFile (stem + suffix + ".png"));
            ASSERT_TRUE (shot.isValid()) << stem << suffix;
            ASSERT_EQ (shot.getBounds(), base.getBounds()) << stem << suffix;
            EXPECT_GT (differingShare (base, shot), minimumShare) << stem << suffix;
        }
    }
}

TEST_F (EditorShotCommand, RefusesUnknownOptionsAndOutOfRangeSeconds)
{
    for (const auto& args : { juce::StringArray { "--popup", dir.getFullPathName() },
                              juce::StringArray { "--seconds", "0", dir.getFullPathName() },
                              juce::StringArray { "--seconds", "61", dir.getFullPathName() } })
    {
        const auto run = editorShot (args);
        EXPECT_EQ (run.exitCode, 2) << args.joinIntoString (" ");
        EXPECT_EQ (dir.getNumberOfChildFiles (juce::File::findFiles), 0) << args.joinIntoString (" ");
    }
}

TEST_F (EditorShotCommand, ExampleUserPresetsNeverGoIntoAFolderThatHoldsPresets)
{
    const ScopedDataHome dataHome;
    const auto mine = dataHome.presetFolder().getChildFile ("Mine.veltranepreset");
    ASSERT_TRUE (mine.getParentDirectory().createDirectory());
    ASSERT_TRUE (mine.replaceWithText ("<VeltranePreset/>"));

    const auto run = editorShot ({ "--example-user-presets", "--seconds", "0.2", dir.getFullPathName() });
    EXPECT_EQ (run.exitCode, 1) << run.output;
    EXPECT_TRUE (run.output.contains ("already holds presets")) << run.output;
    EXPECT_EQ (dataHome.presetFolder().getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1);
    EXPECT_EQ (dir.getNumberOfChildFiles (juce::File::findFiles), 0);
}
