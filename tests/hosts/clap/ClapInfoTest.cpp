// The official clap-info inspector, an external client, loads the built .clap.
#include "tools/ToolRun.h"

#include "processor/parameters/VeltraneParameterIds.h"

#include <juce_core/juce_core.h>

namespace
{
using ClapInfo = ToolTempFolderTest;

juce::StringArray strings (const juce::var& list)
{
    juce::StringArray out;
    if (const auto* array = list.getArray())
        for (const auto& item : *array)
            out.add (item.toString());
    return out;
}
} // namespace

TEST_F (ClapInfo, ListsThePluginItsPortsParametersAndLatency)
{
    const auto json = dir.getChildFile ("clap-info.json");
    const auto run = ToolRun::start (VELTRANE_CLAP_INFO, { VELTRANE_CLAP_FILE, "-o", json.getFullPathName() });
    ASSERT_EQ (run.exitCode, 0) << run.output;

    const auto info = juce::JSON::parse (json);
    ASSERT_EQ ((int) info["plugin_count"], 1) << json.loadFileAsString();
    const auto plugin = info["plugins"][0];

    const auto descriptor = plugin["descriptor"];
    EXPECT_EQ (descriptor["id"].toString(), "com.qvaudio.veltrane");
    EXPECT_EQ (descriptor["name"].toString(), "QV Veltrane");
    EXPECT_EQ (descriptor["vendor"].toString(), "QV Audio");
    EXPECT_EQ (strings (descriptor["features"]),
               juce::StringArray ({ "audio-effect", "compressor", "equalizer", "mono", "stereo" }));

    const auto extensions = plugin["extensions"];
    const auto ports = extensions["clap.audio-ports"];
    ASSERT_TRUE ((bool) ports["implemented"]);
    for (const auto* direction : { "input", "output" })
    {
        SCOPED_TRACE (direction);
        const auto list = ports[juce::Identifier (juce::String (direction) + "-ports")];
        ASSERT_EQ (list.size(), 1);
        EXPECT_EQ ((int) list[0]["channel-count"], 2);
        EXPECT_EQ (list[0]["port-type"].toString(), "stereo");
        EXPECT_TRUE (strings (list[0]["flags"]["fields"]).contains ("CLAP_AUDIO_PORT_IS_MAIN"));
    }

    // The thirty parameters by their ids, in order, then the host bypass switch.
    const auto params = extensions["clap.params"];
    ASSERT_TRUE ((bool) params["implemented"]);
    const auto list = params["param-info"];
    ASSERT_EQ ((int) params["param-count"], 31);
    ASSERT_EQ (list.size(), 31);
    for (size_t i = 0; i < VeltraneParameterIds::all.size(); ++i)
    {
        const auto expected = (uint32_t) juce::String (VeltraneParameterIds::all[i]).hashCode();
        EXPECT_EQ (list[(int) i]["id"].toString().getHexValue64(), (juce::int64) expected) << VeltraneParameterIds::all[i];
    }
    EXPECT_EQ (list[30]["name"].toString(), "Bypass");
    EXPECT_TRUE (strings (list[30]["flags"]).contains ("bypass"));

    // clap-info activates at 48 kHz.
    const auto latency = extensions["clap.latency"];
    ASSERT_TRUE ((bool) latency["implemented"]);
    EXPECT_EQ ((int) latency["latency"], 288);

    EXPECT_TRUE ((bool) extensions["clap.state"]["implemented"]);
    EXPECT_TRUE (strings (extensions["clap.gui"]["api_supported"]).contains ("x11"));
}
