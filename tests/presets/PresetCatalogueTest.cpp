#include "PresetFolderFixture.h"

#include "presets/VeltraneFactoryPresets.h"
#include "presets/VeltranePresetCatalogue.h"
#include "processor/parameters/VeltraneParameterIds.h"

namespace ids = VeltraneParameterIds;

namespace
{
using PresetCatalogue = PresetFolderFixture;

const VeltranePresetValues::List values { { ids::mix, 50.0f } };
} // namespace

TEST_F (PresetCatalogue, ListsFactoryPresetsThenUserPresetsAndFindsThemByName)
{
    const VeltraneUserPresetStore store;
    ASSERT_EQ (store.save ("Mine", values, false), "");
    ASSERT_TRUE (presetFolder().getChildFile ("Drums").createDirectory());
    ASSERT_TRUE (presetFolder().getChildFile ("Drums/Kick.veltranepreset").replaceWithText (VeltranePresetFile::toText ("Kick", values)));

    const VeltranePresetCatalogue catalogue;
    ASSERT_EQ (catalogue.size(), VeltraneFactoryPresets::count + 2);
    for (int i = 0; i < VeltraneFactoryPresets::count; ++i)
    {
        EXPECT_TRUE (catalogue.item (i)->isFactory);
        EXPECT_EQ (catalogue.item (i)->name, VeltraneFactoryPresets::preset (i).name);
    }

    struct Case
    {
        const char* name;
        int index;
    };
    const Case cases[] = { { "Default", 0 }, { "vocal lead", 7 }, { "VO DON GRAVITA", 10 }, { "Mine", 11 },
                           { "Drums/Kick", 12 }, { "drums/kick", 12 }, { "Kick", -1 }, { "Nothing", -1 }, { "", -1 } };
    for (const auto& c : cases)
        EXPECT_EQ (catalogue.indexOf (c.name), c.index) << c.name;

    EXPECT_EQ (catalogue.item (12)->detail, "Drums");
    EXPECT_EQ (catalogue.labelText (12), "- KICK -");
    EXPECT_EQ (catalogue.labelText (7), "- VOCAL LEAD -");
    EXPECT_EQ (*catalogue.values (11), values);
    EXPECT_EQ (*catalogue.values (2), VeltranePresetValues::factory (2));
    EXPECT_FALSE (catalogue.values (13).has_value());
    EXPECT_FALSE (catalogue.values (-1).has_value());
}

TEST_F (PresetCatalogue, StepsAcrossTheFactoryUserBoundaryPassingOverUnusableFiles)
{
    const VeltraneUserPresetStore store;
    ASSERT_EQ (store.save ("A first", values, false), "");
    ASSERT_TRUE (presetFolder().getChildFile ("B broken.veltranepreset").replaceWithText ("<nope"));
    ASSERT_EQ (store.save ("C last", values, false), "");

    const VeltranePresetCatalogue catalogue;
    ASSERT_EQ (catalogue.size(), 14);
    const int firstUser = 11, broken = 12, lastUser = 13;
    ASSERT_FALSE (catalogue.item (broken)->isUsable());

    struct Case
    {
        int from, delta, to;
    };
    const Case cases[] = {
        { 9, 1, 10 }, { 10, 1, firstUser }, { firstUser, 1, lastUser }, { lastUser, 1, 0 },
        { 0, -1, lastUser }, { lastUser, -1, firstUser }, { firstUser, -1, 10 },
        { -1, 1, 0 }, { -1, -1, lastUser }, { 10, 2, lastUser }, { 5, 0, 5 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (catalogue.step (c.from, c.delta), c.to) << c.from << " by " << c.delta;
}

TEST_F (PresetCatalogue, RefreshSeesFilesChangedOnDisk)
{
    VeltranePresetCatalogue catalogue;
    EXPECT_EQ (catalogue.size(), VeltraneFactoryPresets::count);
    ASSERT_EQ (catalogue.getStore().save ("Later", values, false), "");
    EXPECT_EQ (catalogue.indexOf ("Later"), -1);
    catalogue.refresh();
    EXPECT_EQ (catalogue.indexOf ("Later"), VeltraneFactoryPresets::count);
}
