#include <gtest/gtest.h>

#include "AllocationCounter.h"
#include "PluginLoading.h"

#include <functional>
#include <ostream>

namespace
{
using Loader = std::function<std::unique_ptr<juce::AudioPluginInstance> (juce::AudioPluginFormatManager&)>;

struct FormatCase
{
    const char* name;
    Loader load;
};

void PrintTo (const FormatCase& format, std::ostream* os)
{
    *os << format.name;
}

class RealtimeHosting : public ::testing::TestWithParam<FormatCase>
{
protected:
    void SetUp() override
    {
        formats.addFormat (new juce::VST3PluginFormat());
        formats.addFormat (new juce::LV2PluginFormat());
    }

    juce::AudioPluginFormatManager formats;
};
} // namespace

// A host's audio thread must see no allocation in the plug-in's blocks, with a parameter moving
// and host bypass switching; this includes the format wrapper's own work per block. The first
// block of each kind is not counted: JUCE's VST3 hosting sizes its own channel lists then.
TEST_P (RealtimeHosting, ProcessingAllocatesNothing)
{
    auto plugin = GetParam().load (formats);
    ASSERT_NE (plugin, nullptr);

    plugin->enableAllBuses();
    plugin->setPlayConfigDetails (2, 2, hosting::rate, hosting::blockSize);
    plugin->prepareToPlay (hosting::rate, hosting::blockSize);

    auto* mix = hosting::findParameter (*plugin, "Mix");
    ASSERT_NE (mix, nullptr);

    juce::AudioBuffer<float> audio (2, hosting::blockSize);
    juce::MidiBuffer midi;
    juce::Random random (19);

    plugin->processBlock (audio, midi);
    plugin->processBlockBypassed (audio, midi);

    int allocations = 0;
    for (int block = 0; block < 40; ++block)
    {
        for (int c = 0; c < audio.getNumChannels(); ++c)
            for (int i = 0; i < audio.getNumSamples(); ++i)
                audio.setSample (c, i, random.nextFloat() * 0.5f - 0.25f);
        mix->setValue ((float) (block % 10) / 10.0f);

        const ScopedAllocationCount count;
        if (block % 8 == 7)
            plugin->processBlockBypassed (audio, midi);
        else
            plugin->processBlock (audio, midi);
        allocations += count.count();
    }
    plugin->releaseResources();

    EXPECT_EQ (allocations, 0);
}

INSTANTIATE_TEST_SUITE_P (Formats, RealtimeHosting,
                          ::testing::Values (FormatCase { "VST3", hosting::loadVst3 },
                                             FormatCase { "LV2", hosting::loadLv2 }),
                          [] (const auto& info) { return std::string (info.param.name); });
