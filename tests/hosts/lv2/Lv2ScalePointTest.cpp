#include "Lv2TestHost.h"

#include <lv2/core/lv2.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <map>
#include <string>
#include <vector>

namespace
{
const std::string pluginUri = VELTRANE_LV2_URI;

using Labels = std::vector<std::string>;

const Labels vuReferences { "0 dB", "-6 dB", "-12 dB", "-18 dB", "-24 dB" };
const Labels ratios { "1:1", "2:1", "4:1", "8:1", "10:1", "LIMIT" };
const Labels onOff { "Off", "On" };

// Every list and switch, with the labels in the order of their values and the default's label.
struct ListCase
{
    std::string id;
    Labels labels;
    std::string defaultLabel;
};

const std::vector<ListCase> lists {
    { "inputVuReference", vuReferences, "-18 dB" },
    { "outputVuReference", vuReferences, "-18 dB" },
    { "vuSpeed", { "SLOW", "NORMAL", "FAST" }, "FAST" },
    { "driveOversampling", { "OFF", "2x", "4x", "8x" }, "OFF" },
    { "driveType", { "OH YEAH...", "ROUND ME", "MUD SLIDE", "FRESH BREEZE" }, "OH YEAH..." },
    { "compressorARatio", ratios, "2:1" },
    { "compressorBRatio", ratios, "2:1" },
    { "inputHPSidechain", onOff, "Off" },
    { "inputLPSidechain", onOff, "Off" },
    { "compressorABypassed", onOff, "Off" },
    { "compressorBBypassed", onOff, "Off" },
    { "compressorAAutoMakeup", onOff, "Off" },
    { "compressorBAutoMakeup", onOff, "Off" },
    { "enabled", onOff, "On" },
};

void PrintTo (const ListCase& list, std::ostream* os)
{
    *os << list.id;
}

class Lv2ScalePoints : public ::testing::TestWithParam<ListCase>
{
protected:
    Lv2TestHost host { VELTRANE_LV2_BUNDLE, pluginUri, 48000.0, 512 };
};
} // namespace

// A host that offers a list by its scale points sends the point's value: the plug-in must take
// that value as the labelled entry, and the default must carry the default's label.
TEST_P (Lv2ScalePoints, EachLabelSetsThatEntry)
{
    const auto& list = GetParam();
    const auto uri = pluginUri + ":" + list.id;
    ASSERT_TRUE (host.isLoaded());

    auto points = host.scalePoints (uri);
    std::sort (points.begin(), points.end(), [] (const auto& a, const auto& b) { return a.value < b.value; });
    ASSERT_EQ (points.size(), list.labels.size());

    const auto minimum = host.number (uri, LV2_CORE__minimum);
    const auto maximum = host.number (uri, LV2_CORE__maximum);
    const auto defaultValue = host.number (uri, LV2_CORE__default);

    for (size_t i = 0; i < points.size(); ++i)
    {
        SCOPED_TRACE (list.labels[i]);
        EXPECT_EQ (points[i].label, list.labels[i]);
        // Entries sit one apart across the declared range.
        EXPECT_FLOAT_EQ (points[i].value, minimum + (float) i);

        host.set (uri, points[i].value);
        host.run();
        host.get (uri);
        const auto replies = host.run();
        ASSERT_EQ (replies.size(), 1u);
        EXPECT_FLOAT_EQ (replies[0].value, points[i].value);
    }
    EXPECT_FLOAT_EQ (points.back().value, maximum);

    const auto atDefault = std::find_if (points.begin(), points.end(),
                                         [&] (const auto& p) { return p.value == defaultValue; });
    ASSERT_NE (atDefault, points.end()) << "no scale point at the default " << defaultValue;
    EXPECT_EQ (atDefault->label, list.defaultLabel);
}

INSTANTIATE_TEST_SUITE_P (EveryList, Lv2ScalePoints, ::testing::ValuesIn (lists),
                          [] (const auto& info) { return info.param.id; });
