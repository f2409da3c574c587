#include <gtest/gtest.h>

#include "PluginLoading.h"

namespace
{
// The plug-in's own parameter values, from the state the hosted LV2 instance saves: JUCE's LV2
// host writes it as Turtle whose StateString holds the plug-in's base64 state blob.
std::map<juce::String, float> pluginSideValues (juce::AudioPluginInstance& plugin)
{
    juce::MemoryBlock saved;
    plugin.getStateInformation (saved);
    const auto turtle = saved.toString();

    const auto key = juce::String (VELTRANE_LV2_URI) + ":StateString>";
    const auto afterKey = turtle.fromFirstOccurrenceOf (key, false, false);
    const auto encoded = afterKey.fromFirstOccurrenceOf ("\"", false, false).upToFirstOccurrenceOf ("\"", false, false);

    juce::MemoryBlock blob;
    std::map<juce::String, float> values;
    if (! blob.fromBase64Encoding (encoded))
        return values;

    if (auto xml = juce::AudioProcessor::getXmlFromBinary (blob.getData(), (int) blob.getSize()))
        for (auto* param : xml->getChildWithTagNameIterator ("PARAM"))
            values[param->getStringAttribute ("id")] = (float) param->getDoubleAttribute ("value");
    return values;
}

struct ListCase
{
    const char* name;
    const char* id;
    const char* defaultLabel;
};

// One list of each kind, and a switch.
const ListCase lists[] {
    { "Compressor A Ratio", "compressorARatio", "2:1" },
    { "Compressor B Ratio", "compressorBRatio", "2:1" },
    { "Input VU Reference", "inputVuReference", "-18 dB" },
    { "VU Meter Speed", "vuSpeed", "FAST" },
    { "Shape Character", "driveType", "OH YEAH..." },
    { "Drive Oversampling", "driveOversampling", "OFF" },
    { "Compressor A Bypass", "compressorABypassed", "Off" },
};
} // namespace

// In JUCE's LV2 hosting a list shows its entries by label (from the scale points); choosing one
// must select that entry in the plug-in, and a fresh instance must show its default.
TEST (Lv2ListLabels, EveryEntryChosenByLabelReachesThePlugin)
{
    juce::AudioPluginFormatManager formats;
    formats.addFormat (new juce::LV2PluginFormat());
    auto plugin = hosting::loadLv2 (formats);
    ASSERT_NE (plugin, nullptr);

    plugin->enableAllBuses();
    plugin->prepareToPlay (hosting::rate, hosting::blockSize);
    juce::AudioBuffer<float> audio (2, hosting::blockSize);
    juce::MidiBuffer midi;

    for (const auto& list : lists)
    {
        SCOPED_TRACE (list.name);
        auto* param = hosting::findParameter (*plugin, list.name);
        ASSERT_NE (param, nullptr);
        EXPECT_EQ (param->getCurrentValueAsText(), list.defaultLabel);

        const auto labels = param->getAllValueStrings();
        ASSERT_GE (labels.size(), 2);

        for (int index = 0; index < labels.size(); ++index)
        {
            SCOPED_TRACE (labels[index]);
            param->setValue (param->getValueForText (labels[index]));
            EXPECT_EQ (param->getCurrentValueAsText(), labels[index]);

            audio.clear();
            plugin->processBlock (audio, midi);   // the host sends the change with the block
            EXPECT_FLOAT_EQ (pluginSideValues (*plugin)[list.id], (float) index);
        }
    }
    plugin->releaseResources();
}
