#include "Lv2TestHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

namespace
{
const std::string pluginUri = VELTRANE_LV2_URI;

std::string parameter (const std::string& id)
{
    return pluginUri + ":" + id;
}

std::map<std::string, float> byProperty (const std::vector<Lv2TestHost::Reply>& replies)
{
    std::map<std::string, float> values;
    for (const auto& r : replies)
        values[r.property] = r.value;
    return values;
}

class Lv2PatchMessages : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE (host.isLoaded()) << "lilv could not load " << pluginUri << " from " << VELTRANE_LV2_BUNDLE;
        host.run();   // settle: whatever the plug-in reports on its own after loading
    }

    Lv2TestHost host { VELTRANE_LV2_BUNDLE, pluginUri, 48000.0, 512 };
};
} // namespace

TEST_F (Lv2PatchMessages, AGetWithoutPropertyIsAnsweredWithEveryParameterAtItsCurrentValue)
{
    EXPECT_TRUE (host.run().empty()) << "values sent without being asked";

    host.get();
    const auto replies = host.run();
    const auto values = byProperty (replies);

    const auto writable = host.writableParameters();
    ASSERT_EQ (writable.size(), 30u);
    EXPECT_EQ (replies.size(), writable.size());
    for (const auto& uri : writable)
        EXPECT_EQ (values.count (uri), 1u) << uri << " not answered";

    // Defaults in the parameter's own units.
    const std::map<std::string, float> defaults {
        { "inputGain", 0.0f }, { "outputGain", 0.0f }, { "inputHP", 20.0f }, { "inputLP", 20000.0f },
        { "mix", 100.0f }, { "inputVuReference", 3.0f }, { "vuSpeed", 2.0f }, { "driveType", 0.0f },
        { "compressorARatio", 1.0f }, { "compressorBAttack", 0.5f }, { "enabled", 1.0f },
        { "compressorABypassed", 0.0f },
    };
    for (const auto& [id, expected] : defaults)
    {
        ASSERT_EQ (values.count (parameter (id)), 1u) << id;
        EXPECT_NEAR (values.at (parameter (id)), expected, 1.0e-3f) << id;
    }

    EXPECT_TRUE (host.run().empty()) << "a Get is answered once, not every block";
}

TEST_F (Lv2PatchMessages, AGetReportsTheValuesTheHostSet)
{
    host.set (parameter ("mix"), 37.5f);
    host.set (parameter ("inputGain"), -6.5f);
    host.set (parameter ("compressorBRatio"), 4.0f);
    host.set (parameter ("enabled"), 0.0f);
    EXPECT_TRUE (host.run().empty()) << "the host's own changes are not echoed";

    host.get();
    const auto values = byProperty (host.run());
    EXPECT_NEAR (values.at (parameter ("mix")), 37.5f, 1.0e-3f);
    EXPECT_NEAR (values.at (parameter ("inputGain")), -6.5f, 1.0e-3f);
    EXPECT_NEAR (values.at (parameter ("compressorBRatio")), 4.0f, 1.0e-3f);
    EXPECT_NEAR (values.at (parameter ("enabled")), 0.0f, 1.0e-3f);
    EXPECT_NEAR (values.at (parameter ("compressorARatio")), 1.0f, 1.0e-3f);
}

TEST_F (Lv2PatchMessages, AGetForOnePropertyIsAnsweredForThatPropertyOnly)
{
    host.set (parameter ("outputLP"), 5000.0f);
    host.run();

    host.get (parameter ("outputLP"));
    const auto replies = host.run();
    ASSERT_EQ (replies.size(), 1u);
    EXPECT_EQ (replies[0].property, parameter ("outputLP"));
    EXPECT_NEAR (replies[0].value, 5000.0f, 1.0e-2f);

    host.get (pluginUri + ":noSuchParameter");
    EXPECT_TRUE (host.run().empty());
}

TEST_F (Lv2PatchMessages, AGetAddressedToAnotherSubjectIsNotAnswered)
{
    host.getFor ("https://example.org/another-plugin");
    EXPECT_TRUE (host.run().empty());
}

namespace
{
// What a host that shows only what it hears believes after a restore and one block: the
// values announced then, nothing asked for. Compared with what a Get then reports.
void expectHostViewIsThePluginsAfterOneBlock (Lv2TestHost& host)
{
    const auto view = byProperty (host.run());
    EXPECT_TRUE (host.run().empty()) << "values announced again without a change";

    host.get();
    const auto truth = byProperty (host.run());
    ASSERT_EQ (truth.size(), host.writableParameters().size());
    for (const auto& [uri, value] : truth)
    {
        ASSERT_EQ (view.count (uri), 1u) << uri << " not announced after the restore";
        EXPECT_NEAR (view.at (uri), value, 1.0e-4f * std::max (1.0f, std::abs (value))) << uri;
    }
}
} // namespace

// A session reload: the saved state goes into a fresh instance that has already run, as a
// host restores into a plug-in it created for the session.
TEST_F (Lv2PatchMessages, AfterARestoreTheHostHearsEveryValueWithoutAsking)
{
    const std::map<std::string, float> saved {
        { "outputGain", -6.0f }, { "mix", 40.0f }, { "inputHP", 120.0f }, { "compressorBRatio", 4.0f },
        { "driveType", 2.0f }, { "enabled", 0.0f },
    };
    for (const auto& [id, value] : saved)
        host.set (parameter (id), value);
    host.run();
    const auto session = host.saveState();
    ASSERT_FALSE (session.empty());

    Lv2TestHost reloaded { VELTRANE_LV2_BUNDLE, pluginUri, 48000.0, 512 };
    ASSERT_TRUE (reloaded.isLoaded());
    reloaded.run();
    ASSERT_TRUE (reloaded.restoreState (session));

    host.get();   // the saved values, as the first instance holds them
    const auto expected = byProperty (host.run());
    for (const auto& [id, value] : saved)
        EXPECT_NEAR (expected.at (parameter (id)), value, 1.0e-3f) << id;

    const auto view = byProperty (reloaded.run());
    for (const auto& [uri, value] : expected)
    {
        ASSERT_EQ (view.count (uri), 1u) << uri << " not announced after the restore";
        EXPECT_NEAR (view.at (uri), value, 1.0e-4f * std::max (1.0f, std::abs (value))) << uri;
    }
    EXPECT_TRUE (reloaded.run().empty()) << "values announced again without a change";
}

// Restoring the same state twice changes nothing, and still tells the host every value.
TEST_F (Lv2PatchMessages, ARestoreThatChangesNothingIsAnnouncedToo)
{
    const auto session = host.saveState();
    ASSERT_TRUE (host.restoreState (session));
    expectHostViewIsThePluginsAfterOneBlock (host);
}

TEST_F (Lv2PatchMessages, EveryPresetHasALabelAndLoadingOneAnnouncesEveryValue)
{
    const auto presets = host.presets();
    ASSERT_FALSE (presets.empty());
    for (const auto& preset : presets)
    {
        SCOPED_TRACE (preset);
        EXPECT_FALSE (host.presetLabel (preset).empty());
        host.set (parameter ("mix"), 25.0f);
        host.run();
        ASSERT_TRUE (host.loadPreset (preset));
        expectHostViewIsThePluginsAfterOneBlock (host);
    }
    EXPECT_EQ (host.presetLabel (presets.front()), "Default");
}
