#include "HostPluginLoading.h"

#include <gtest/gtest.h>

std::unique_ptr<juce::AudioPluginInstance> loadVst3 (juce::AudioPluginFormatManager& formats)
{
    // The binary sits at <bundle>/Contents/<arch>/<name>.so.
    const auto bundle = juce::File (VELTRANE_VST3_BINARY).getParentDirectory().getParentDirectory().getParentDirectory();

    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> found;
    format.findAllTypesForFile (found, bundle.getFullPathName());
    if (found.isEmpty())
        return {};

    juce::String error;
    auto instance = formats.createPluginInstance (*found[0], hostRate, hostBlockSize, error);
    EXPECT_TRUE (error.isEmpty()) << error;
    return instance;
}
