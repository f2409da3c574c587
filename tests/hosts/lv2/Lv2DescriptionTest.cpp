#include "Lv2TestHost.h"

#include <lv2/core/lv2.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{
const std::string pluginUri = VELTRANE_LV2_URI;

class Lv2Description : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE (host.isLoaded()); }

    Lv2TestHost host { VELTRANE_LV2_BUNDLE, pluginUri, 48000.0, 512 };
};
} // namespace

// LV2 hosts may hide a development version: a zero or odd minor, or an odd micro version.
TEST_F (Lv2Description, PublishesAReleaseVersion)
{
    const auto minor = host.number (pluginUri, LV2_CORE__minorVersion);
    const auto micro = host.number (pluginUri, LV2_CORE__microVersion);
    ASSERT_FALSE (std::isnan (minor));
    ASSERT_FALSE (std::isnan (micro));
    EXPECT_GT (minor, 0.0f);
    EXPECT_EQ (std::fmod (minor, 2.0f), 0.0f) << "minor version " << minor;
    EXPECT_EQ (std::fmod (micro, 2.0f), 0.0f) << "micro version " << micro;
}

TEST_F (Lv2Description, GivesTheMaintainerMailboxAsAMailtoIri)
{
    EXPECT_EQ (host.maintainerMailbox(), "mailto:support@qvaudio.com");
}

// Floats offer no scale points; lists and switches do (their values are checked elsewhere).
TEST_F (Lv2Description, OnlyListsAndSwitchesHaveScalePoints)
{
    int withPoints = 0;
    for (const auto& uri : host.writableParameters())
        if (! host.scalePoints (uri).empty())
            ++withPoints;
    EXPECT_EQ (withPoints, 14);
}
