#include "PluginLoading.h"

#include <gtest/gtest.h>

namespace hosting
{
namespace
{
std::unique_ptr<juce::AudioPluginInstance> instantiate (juce::AudioPluginFormatManager& formats,
                                                        const juce::PluginDescription& description)
{
    juce::String error;
    auto instance = formats.createPluginInstance (description, rate, blockSize, error);
    EXPECT_TRUE (error.isEmpty()) << error;
    return instance;
}
} // namespace

std::unique_ptr<juce::AudioPluginInstance> loadVst3 (juce::AudioPluginFormatManager& formats)
{
    // The binary sits at <bundle>/Contents/<arch>/<name>.so.
    const auto bundle = juce::File (VELTRANE_VST3_BINARY).getParentDirectory().getParentDirectory().getParentDirectory();

    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> found;
    format.findAllTypesForFile (found, bundle.getFullPathName());
    if (found.isEmpty())
        return {};

    return instantiate (formats, *found[0]);
}

std::unique_ptr<juce::AudioPluginInstance> loadLv2 (juce::AudioPluginFormatManager& formats)
{
    juce::LV2PluginFormat* format = nullptr;
    for (auto* f : formats.getFormats())
        if (auto* lv2 = dynamic_cast<juce::LV2PluginFormat*> (f))
            format = lv2;
    if (format == nullptr)
        return {};

    const auto folder = juce::File (VELTRANE_LV2_BUNDLE).getParentDirectory();
    const auto uris = format->searchPathsForPlugins (juce::FileSearchPath (folder.getFullPathName()), true, false);
    EXPECT_TRUE (uris.contains (VELTRANE_LV2_URI)) << uris.joinIntoString (", ");

    juce::OwnedArray<juce::PluginDescription> found;
    format->findAllTypesForFile (found, VELTRANE_LV2_URI);
    if (found.isEmpty())
        return {};

    return instantiate (formats, *found[0]);
}

juce::AudioProcessorParameter* findParameter (juce::AudioPluginInstance& plugin, const juce::String& name)
{
    for (auto* p : plugin.getParameters())
        if (p->getName (256) == name)
            return p;
    return nullptr;
}
} // namespace hosting
