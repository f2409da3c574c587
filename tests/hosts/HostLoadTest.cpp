#include "HostPluginLoading.h"

#include <gtest/gtest.h>

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

namespace
{
constexpr double rate = hostRate;
constexpr int blockSize = hostBlockSize;
constexpr int expectedLatency = 288;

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

    juce::String error;
    auto instance = formats.createPluginInstance (*found[0], rate, blockSize, error);
    EXPECT_TRUE (error.isEmpty()) << error;
    return instance;
}

// The plug-in's own parameters, without the bypass switch that a host or wrapper adds.
int countOwnParameters (juce::AudioPluginInstance& p)
{
    int count = 0;
    for (auto* param : p.getParameters())
        if (param != p.getBypassParameter())
            ++count;
    return count;
}

juce::StringArray parameterNames (juce::AudioPluginInstance& p)
{
    juce::StringArray names;
    for (auto* param : p.getParameters())
        names.add (param->getName (64));
    return names;
}

// Runs an impulse through in host blocks and returns the sample index of the peak;
// also hands back the latency the host saw while the plug-in was prepared.
int impulseDelay (juce::AudioPluginInstance& p, bool bypassed, int& reportedLatency)
{
    p.enableAllBuses();
    p.setPlayConfigDetails (2, 2, rate, blockSize);
    p.prepareToPlay (rate, blockSize);


    const int total = blockSize * 4;
    juce::AudioBuffer<float> audio (std::max (2, p.getTotalNumOutputChannels()), total);
    audio.clear();
    audio.setSample (0, 10, 1.0f);
    audio.setSample (1, 10, 1.0f);

    juce::MidiBuffer midi;
    for (int pos = 0; pos < total; pos += blockSize)
    {
        juce::AudioBuffer<float> block (audio.getArrayOfWritePointers(), audio.getNumChannels(), pos, blockSize);
        if (bypassed)
            p.processBlockBypassed (block, midi);
        else
            p.processBlock (block, midi);
    }

    // VST3 announces a latency change with an asynchronous restart message; LV2 hosts
    // read the latency port after a run.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (100);
    reportedLatency = p.getLatencySamples();
    p.releaseResources();

    int peak = -1;
    float best = 0.0f;
    for (int i = 0; i < total; ++i)
        if (std::abs (audio.getSample (0, i)) > best)
        {
            best = std::abs (audio.getSample (0, i));
            peak = i;
        }
    return peak - 10;
}

class RealHost : public ::testing::Test
{
protected:
    void SetUp() override
    {
        formats.addFormat (new juce::VST3PluginFormat());
        formats.addFormat (new juce::LV2PluginFormat());
    }

    void checkPlugin (juce::AudioPluginInstance* plugin)
    {
        ASSERT_NE (plugin, nullptr);
        EXPECT_EQ (plugin->getName(), "QV Veltrane");
        EXPECT_EQ (countOwnParameters (*plugin), 30) << parameterNames (*plugin).joinIntoString (" | ");

        const auto names = parameterNames (*plugin);
        EXPECT_TRUE (names.contains ("Input"));
        EXPECT_TRUE (names.contains ("SHAPER"));
        EXPECT_TRUE (names.contains ("Enabled"));

        for (bool bypassed : { false, true })
        {
            SCOPED_TRACE (bypassed ? "host bypass" : "processing");
            int reported = -1;
            EXPECT_EQ (impulseDelay (*plugin, bypassed, reported), expectedLatency);
            EXPECT_EQ (reported, expectedLatency);
        }
    }

    juce::AudioPluginFormatManager formats;
};
} // namespace

TEST_F (RealHost, Vst3LoadsReportsItselfAndDelaysByTheLatency)
{
    auto plugin = loadVst3 (formats);
    checkPlugin (plugin.get());
}

TEST_F (RealHost, Vst3StateRoundTripsThroughTheHost)
{
    auto plugin = loadVst3 (formats);
    ASSERT_NE (plugin, nullptr);

    auto* mix = plugin->getParameters()[9];
    ASSERT_EQ (mix->getName (64), "Mix");
    mix->setValueNotifyingHost (0.25f);

    juce::MemoryBlock state;
    plugin->getStateInformation (state);
    ASSERT_GT (state.getSize(), 0u);

    auto second = loadVst3 (formats);
    ASSERT_NE (second, nullptr);
    second->setStateInformation (state.getData(), (int) state.getSize());
    EXPECT_NEAR (second->getParameters()[9]->getValue(), 0.25f, 1.0e-6f);
}

TEST_F (RealHost, Lv2LoadsByUriReportsItselfAndDelaysByTheLatency)
{
    auto plugin = loadLv2 (formats);
    checkPlugin (plugin.get());
}

int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);
    juce::ScopedJuceInitialiser_GUI juce;
    return RUN_ALL_TESTS();
}
