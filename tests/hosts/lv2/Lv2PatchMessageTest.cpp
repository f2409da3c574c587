#include "Lv2TestHost.h"

#include <gtest/gtest.h>

#include <algorithm>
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
