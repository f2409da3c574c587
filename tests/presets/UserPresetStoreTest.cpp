#include "PresetFolderFixture.h"

#include "presets/VeltranePresetCatalogue.h"
#include "presets/VeltranePresetFile.h"
#include "processor/VeltraneAudioProcessor.h"
#include "processor/parameters/VeltraneParameterIds.h"
#include "support/SmallStack.h"

#include <cstdlib>
#include <string>

namespace ids = VeltraneParameterIds;

namespace
{
using PresetFolder = PresetFolderFixture;
using UserPresetFiles = PresetFolderFixture;
using PresetNames = PresetFolderFixture;
using RenameAndDelete = PresetFolderFixture;

VeltranePresetValues::List someValues (float mix = 42.0f)
{
    return { { ids::mix, mix }, { ids::inputDrive, 12.5f } };
}

void writeText (const juce::File& file, const juce::String& text)
{
    ASSERT_TRUE (file.getParentDirectory().createDirectory());
    ASSERT_TRUE (file.replaceWithText (text));
}

const VeltraneUserPresetStore::Entry* findEntry (const std::vector<VeltraneUserPresetStore::Entry>& entries,
                                                 const juce::String& path)
{
    for (const auto& e : entries)
        if (e.path() == path)
            return &e;
    return nullptr;
}
} // namespace

TEST_F (PresetFolder, FollowsXdgDataHomeAndFallsBackToTheHomeFolder)
{
    EXPECT_EQ (VeltraneUserPresetStore::defaultFolder(), presetFolder());

    // An unset or relative XDG_DATA_HOME means ~/.local/share.
    const auto home = root.getChildFile ("home");
    const juce::String savedHome (std::getenv ("HOME"));
    setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
    for (const char* value : { "", "relative/data" })
    {
        setenv ("XDG_DATA_HOME", value, 1);
        EXPECT_EQ (VeltraneUserPresetStore::defaultFolder(), home.getChildFile (".local/share/VELTRANE/Presets")) << value;
    }
    setenv ("HOME", savedHome.toRawUTF8(), 1);
}

TEST_F (PresetFolder, IsCreatedOnFirstSaveAndNotBefore)
{
    const VeltraneUserPresetStore store;
    EXPECT_TRUE (store.list().empty());
    EXPECT_FALSE (dataHome.exists());

    ASSERT_EQ (store.save ("First", someValues(), false), "");
    EXPECT_TRUE (presetFolder().getChildFile ("First.veltranepreset").existsAsFile());
    // The temporary file is gone.
    EXPECT_EQ (everythingBelowRoot(),
               juce::StringArray ({ "data", "data/VELTRANE", "data/VELTRANE/Presets", "data/VELTRANE/Presets/First.veltranepreset" }));
}

TEST_F (PresetFolder, SavingOverAnExistingPresetNeedsConsent)
{
    const VeltraneUserPresetStore store;
    ASSERT_EQ (store.save ("Keep", someValues (10.0f), false), "");
    EXPECT_TRUE (store.exists ("Keep"));

    EXPECT_EQ (store.save ("Keep", someValues (90.0f), false), "A preset named \"Keep\" already exists.");
    EXPECT_EQ (store.load (store.list().front()).values, someValues (10.0f));

    EXPECT_EQ (store.save ("Keep", someValues (90.0f), true), "");
    EXPECT_EQ (store.load (store.list().front()).values, someValues (90.0f));
    EXPECT_EQ (presetFolder().getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*"), 1);
}

TEST_F (PresetFolder, ListsPresetsSortedWithSubFoldersAsGroups)
{
    const VeltraneUserPresetStore store;
    for (const auto* name : { "Zeta", "alpha", "Beta 10", "Beta 9" })
        ASSERT_EQ (store.save (name, someValues(), false), "");
    const auto folder = presetFolder();
    for (const auto* path : { "Drums/Snare", "Drums/Kick", "Buses/Glue", "Drums/Rooms/Far" })
        writeText (folder.getChildFile (juce::String (path) + ".veltranepreset"), VeltranePresetFile::toText (path, someValues()));
    // Not presets: hidden files, other extensions, temporary files of an interrupted save.
    writeText (folder.getChildFile ("notes.txt"), "hello");
    writeText (folder.getChildFile (".Hidden.veltranepreset"), VeltranePresetFile::toText ("Hidden", someValues()));
    writeText (folder.getChildFile (".Zeta.veltranepreset.tmp-12ab"), "<Veltr");

    juce::StringArray paths;
    for (const auto& e : store.list())
        paths.add (e.path());
    EXPECT_EQ (paths, juce::StringArray ({ "alpha", "Beta 9", "Beta 10", "Zeta", "Buses/Glue", "Drums/Kick",
                                           "Drums/Snare", "Drums/Rooms/Far" }));
}

TEST_F (PresetFolder, DoesNotFollowLinksOutOfTheFolder)
{
    const VeltraneUserPresetStore store;
    ASSERT_EQ (store.save ("Inside", someValues(), false), "");

    const auto outside = root.getChildFile ("outside");
    writeText (outside.getChildFile ("Stranger.veltranepreset"), VeltranePresetFile::toText ("Stranger", someValues()));
    ASSERT_TRUE (outside.createSymbolicLink (presetFolder().getChildFile ("Linked"), true));

    const auto entries = store.list();
    ASSERT_EQ (entries.size(), 1u);
    EXPECT_EQ (entries.front().name, "Inside");

    // An entry naming a file reached through the link is refused, and the file stays.
    VeltraneUserPresetStore::Entry sneaky { "Stranger", "Linked", presetFolder().getChildFile ("Linked/Stranger.veltranepreset"), {} };
    EXPECT_NE (store.remove (sneaky), "");
    EXPECT_NE (store.rename (sneaky, "Mine"), "");
    EXPECT_FALSE (store.load (sneaky).isUsable());
    VeltraneUserPresetStore::Entry elsewhere { "Stranger", "", outside.getChildFile ("Stranger.veltranepreset"), {} };
    EXPECT_NE (store.remove (elsewhere), "");
    EXPECT_TRUE (outside.getChildFile ("Stranger.veltranepreset").existsAsFile());
    EXPECT_FALSE (presetFolder().getChildFile ("Mine.veltranepreset").exists());
    EXPECT_FALSE (outside.getChildFile ("Mine.veltranepreset").exists());
}

TEST_F (UserPresetFiles, UnusableFilesAreListedWithTheirReasonAndChangeNothing)
{
    const auto good = VeltranePresetFile::toText ("Good", someValues());
    struct Case
    {
        const char* name;
        juce::String text;
        const char* problem;
    };
    const Case cases[] = {
        { "Empty", "", "damaged file" },
        { "Garbage", "this is no XML at all", "damaged file" },
        { "Truncated", good.substring (0, good.length() / 2), "damaged file" },
        { "Foreign", "<?xml version=\"1.0\"?><VELTRANE><PARAM id=\"mix\" value=\"5\"/></VELTRANE>", "not a Veltrane preset" },
        { "Future", good.replace ("formatVersion=\"1\"", "formatVersion=\"2\""), "made by a newer Veltrane" },
        { "NoVersion", good.replace ("formatVersion=\"1\"", "formatVersion=\"one\""), "damaged file" },
        { "NotANumber", good.replace ("value=\"42", "value=\"nan"), "damaged value of mix" },
        { "Infinite", good.replace ("value=\"42.0\"", "value=\"1e999\""), "damaged value of mix" },
        { "LongExponent", good.replace ("value=\"42.0\"", "value=\"1.5e" + juce::String::repeatedString ("1", 40) + "\""), "damaged value of mix" },
        { "Words", good.replace ("value=\"42.0\"", "value=\"forty\""), "damaged value of mix" },
        { "TwoNumbers", good.replace ("value=\"42.0\"", "value=\"4.2.0\""), "damaged value of mix" },
        { "TwiceMix", good.replace ("</VELTRANE>", "<PARAM id=\"mix\" value=\"3\"/></VELTRANE>"), "damaged file" },
        { "NoSettings", "<VeltranePreset formatVersion=\"1\" name=\"x\"/>", "no settings in file" },
        { "OnlyUnknown", "<VeltranePreset formatVersion=\"1\"><VELTRANE><PARAM id=\"warp\" value=\"1\"/></VELTRANE></VeltranePreset>", "no settings in file" },
        { "BadUtf8", juce::String::fromUTF8 ("<VeltranePreset formatVersion=\"1\" name=\"\xc3") , "damaged file" },
        { "Instruction", good.replace ("<VELTRANE>", "<VELTRANE><?pi x?>text"), "damaged file" },
        { "ExponentOverflow", good.replace ("value=\"42.0\"", "value=\"5e4294967297\""), "damaged value of mix" },
        { "Doctype", "<!DOCTYPE VeltranePreset [<!ENTITY e \"<VELTRANE><PARAM id='mix' value='3'/></VELTRANE>\">]>"
                     "<VeltranePreset formatVersion=\"1\" name=\"x\">&e;</VeltranePreset>", "damaged file" },
        { "Deep", good.replace ("<VELTRANE>", "<VELTRANE>" + juce::String::repeatedString ("<a>", 80000)), "damaged file" },
    };

    for (const auto& c : cases)
        writeText (presetFolder().getChildFile (juce::String (c.name) + ".veltranepreset"), c.text);
    // Bytes that are not text at all, and bytes that are not UTF-8.
    const char binary[] = { '<', 'V', 0, 1, 2, '>' };
    ASSERT_TRUE (presetFolder().getChildFile ("Binary.veltranepreset").replaceWithData (binary, sizeof (binary)));
    auto latin1 = good.toStdString();
    latin1.replace (latin1.find ("Good"), 4, "G\xe9");
    ASSERT_TRUE (presetFolder().getChildFile ("Latin1.veltranepreset").replaceWithData (latin1.data(), latin1.size()));
    // Larger than any preset could be.
    writeText (presetFolder().getChildFile ("Huge.veltranepreset"), good + juce::String::repeatedString (" ", 300 * 1024));

    VeltraneAudioProcessor processor;
    const VeltranePresetCatalogue catalogue;
    const auto before = VeltranePresetValues::capture (processor.parameters);

    const auto expectUnusable = [&] (const juce::String& name, const juce::String& problem)
    {
        const auto index = catalogue.indexOf (name);
        ASSERT_GE (index, 0) << name;
        const auto& item = *catalogue.item (index);
        EXPECT_FALSE (item.isUsable()) << name;
        EXPECT_EQ (item.detail, problem) << name;

        juce::String reported;
        EXPECT_FALSE (catalogue.values (index, &reported).has_value()) << name;
        EXPECT_EQ (reported, problem) << name;
    };
    for (const auto& c : cases)
        expectUnusable (c.name, c.problem);
    expectUnusable ("Binary", "damaged file");
    expectUnusable ("Latin1", "damaged file");
    expectUnusable ("Huge", "file too large");

    EXPECT_EQ (VeltranePresetValues::capture (processor.parameters), before);
    // Stepping passes over them all: after the last factory preset comes the first one again.
    EXPECT_EQ (catalogue.step (10, 1), 0);
}

TEST_F (UserPresetFiles, UnknownParametersAreSkippedAndMissingOnesLeftAlone)
{
    writeText (presetFolder().getChildFile ("Partial.veltranepreset"),
               "<VeltranePreset formatVersion=\"1\" productVersion=\"0.9\" name=\"Partial\"><VELTRANE>"
               "<PARAM id=\"mix\" value=\"30\"/><PARAM id=\"laterKnob\" value=\"1\"/></VELTRANE></VeltranePreset>");
    const VeltraneUserPresetStore store;
    const auto contents = store.load (store.list().front());
    ASSERT_TRUE (contents.isUsable()) << contents.problem;
    EXPECT_EQ (contents.values, (VeltranePresetValues::List { { ids::mix, 30.0f } }));
    EXPECT_EQ (contents.productVersion, "0.9");
}

TEST_F (PresetNames, NamesThatAreNotPlainFileNamesAreRefusedAndNothingIsWritten)
{
    const VeltraneUserPresetStore store;
    const juce::String refused[] = {
        "", "   ", "a/b", "../escape", "..", ".", ".hidden", "trailing.", "back\\slash", "co:lon", "star*",
        "what?", "quote\"", "<angle>", "pi|pe", "tab\there", "line\nbreak", " padded", "padded ",
        juce::String::repeatedString ("x", 65), "/absolute",
    };
    for (const auto& name : refused)
    {
        const auto message = store.save (name, someValues(), true);
        EXPECT_NE (message, "") << "'" << name << "'";
        EXPECT_EQ (message, VeltraneUserPresetStore::nameProblem (name));
    }
    EXPECT_TRUE (everythingBelowRoot().isEmpty());

    for (const auto& fine : { juce::String ("Vocal (take 2)"), juce::String ("Bass & Kick"),
                              juce::String::fromUTF8 ("Überwarm"), juce::String ("a"), juce::String ("Mix-Bus_03 v1.2") })
    {
        EXPECT_EQ (VeltraneUserPresetStore::nameProblem (fine), "") << fine;
        EXPECT_EQ (store.save (fine, someValues(), false), "") << fine;
    }
    EXPECT_EQ (store.list().size(), 5u);
}

TEST_F (PresetNames, FactoryNamesAreTakenForNewPresets)
{
    const VeltranePresetCatalogue catalogue;
    EXPECT_NE (catalogue.newNameProblem ("vocal lead"), "");
    EXPECT_NE (catalogue.newNameProblem ("a/b"), "");
    EXPECT_EQ (catalogue.newNameProblem ("Vocal Lead 2"), "");
}

TEST_F (RenameAndDelete, RenameMovesTheFileAndTheNameInsideIt)
{
    const VeltraneUserPresetStore store;
    ASSERT_EQ (store.save ("Old", someValues (33.0f), false), "");
    ASSERT_EQ (store.save ("Other", someValues(), false), "");
    const auto old = *findEntry (store.list(), "Old");

    EXPECT_EQ (store.rename (old, "Other"), "A preset named \"Other\" already exists.");
    EXPECT_NE (store.rename (old, "../Up"), "");
    EXPECT_TRUE (old.file.existsAsFile());

    EXPECT_EQ (store.rename (old, "New"), "");
    EXPECT_FALSE (old.file.exists());
    const auto entries = store.list();
    ASSERT_NE (findEntry (entries, "New"), nullptr);
    const auto contents = store.load (*findEntry (entries, "New"));
    EXPECT_EQ (contents.name, "New");
    EXPECT_EQ (contents.values, someValues (33.0f));

    // A preset in a group stays in its group.
    writeText (presetFolder().getChildFile ("Drums/Kick.veltranepreset"), VeltranePresetFile::toText ("Kick", someValues()));
    ASSERT_EQ (store.rename (*findEntry (store.list(), "Drums/Kick"), "Kick 2"), "");
    EXPECT_NE (findEntry (store.list(), "Drums/Kick 2"), nullptr);

    // A damaged file can still be renamed (and keeps its bytes).
    writeText (presetFolder().getChildFile ("Broken.veltranepreset"), "<Velt");
    ASSERT_EQ (store.rename (*findEntry (store.list(), "Broken"), "Broken old"), "");
    EXPECT_EQ (presetFolder().getChildFile ("Broken old.veltranepreset").loadFileAsString(), "<Velt");
}

TEST_F (RenameAndDelete, DeleteRemovesOnlyThatFile)
{
    const VeltraneUserPresetStore store;
    ASSERT_EQ (store.save ("Gone", someValues(), false), "");
    ASSERT_EQ (store.save ("Stays", someValues(), false), "");
    writeText (presetFolder().getChildFile ("Broken.veltranepreset"), "junk");

    ASSERT_EQ (store.remove (*findEntry (store.list(), "Gone")), "");
    ASSERT_EQ (store.remove (*findEntry (store.list(), "Broken")), "");
    const auto entries = store.list();
    ASSERT_EQ (entries.size(), 1u);
    EXPECT_EQ (entries.front().name, "Stays");

    VeltraneUserPresetStore::Entry gone { "Gone", "", presetFolder().getChildFile ("Gone.veltranepreset"), {} };
    EXPECT_EQ (store.remove (gone), "The preset \"Gone\" is no longer there.");
}

// JUCE's XML reader recurses once per nested element. A preset file nested 80,000 deep (within
// the size limit) is refused before parsing, one nested 100,000 deep by its size, and a sound
// one still reads, all on a 256 kB stack.
TEST (PresetFileLimits, DeepFilesAreRefusedBeforeParsingOnASmallStack)
{
    const auto good = VeltranePresetFile::toText ("Good", { { ids::mix, 42.0f } }).toStdString();
    const auto nested = [&good] (int depth)
    {
        auto text = good;
        std::string opens;
        for (int i = 0; i < depth; ++i)
            opens += "<a>";
        return text.insert (text.find ("<VELTRANE>") + 10, opens);
    };

    struct Case { int depth; const char* problem; };
    const Case cases[] = { { 0, "" }, { 80000, "damaged file" }, { 100000, "file too large" } };
    for (const auto& c : cases)
    {
        const auto text = nested (c.depth);
        VeltranePresetFile::Contents contents;
        runOnSmallStack ([&] { contents = VeltranePresetFile::fromData (text.data(), text.size()); });
        EXPECT_EQ (contents.problem, c.problem) << c.depth;
    }
}
