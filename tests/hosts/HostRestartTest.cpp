#include "PluginLoading.h"

#include <gtest/gtest.h>

#include <juce_audio_processors/juce_audio_processors.h>
#include <pluginterfaces/vst/ivstaudioprocessor.h>
#include <pluginterfaces/vst/ivstcomponent.h>

#include <functional>
#include <random>

// What the plug-in plays after the host stops and restarts processing, or releases its
// bypass: current audio only, never what its delay lines held from before.
namespace
{
using hosting::blockSize;
using hosting::loadVst3;
constexpr double hostRate = hosting::rate;

// Loud noise, then silence: any sample that is not zero in the silence is old audio.
float largestAfterSilence (juce::AudioPluginInstance& plugin, const std::function<void()>& between,
                           bool silenceBypassed)
{
    plugin.enableAllBuses();
    plugin.setPlayConfigDetails (2, 2, hostRate, blockSize);
    plugin.prepareToPlay (hostRate, blockSize);

    juce::AudioBuffer<float> block (std::max (2, plugin.getTotalNumOutputChannels()), blockSize);
    juce::MidiBuffer midi;
    std::mt19937 random (3);
    std::uniform_real_distribution<float> noise (-0.5f, 0.5f);

    for (int b = 0; b < 20; ++b)
    {
        for (int ch = 0; ch < block.getNumChannels(); ++ch)
            for (int j = 0; j < blockSize; ++j)
                block.setSample (ch, j, noise (random));
        plugin.processBlock (block, midi);
    }

    between();

    float largest = 0.0f;

    for (int b = 0; b < 20; ++b)
    {
        block.clear();

        if (silenceBypassed && b < 10)
            plugin.processBlockBypassed (block, midi);
        else
            plugin.processBlock (block, midi);

        // Behind the bypass the output is the delayed input, which is old audio for
        // the first 2f samples; what counts is the output after the release.
        if (! silenceBypassed || b >= 10)
            largest = std::max (largest, block.getMagnitude (0, blockSize));
    }

    plugin.releaseResources();
    return largest;
}
} // namespace

TEST (HostRestart, Vst3PlaysNoOldAudioAfterProcessingStopsAndStarts)
{
    juce::AudioPluginFormatManager formats;
    formats.addFormat (new juce::VST3PluginFormat());
    auto plugin = loadVst3 (formats);
    ASSERT_NE (plugin, nullptr);

    auto* component = static_cast<Steinberg::Vst::IComponent*> (plugin->getPlatformSpecificData());
    ASSERT_NE (component, nullptr);
    Steinberg::Vst::IAudioProcessor* processor = nullptr;
    ASSERT_EQ (component->queryInterface (Steinberg::Vst::IAudioProcessor::iid, (void**) &processor), Steinberg::kResultOk);

    // The host stops the transport and starts it again: setProcessing (false), (true).
    const float largest = largestAfterSilence (*plugin, [processor]
    {
        processor->setProcessing (false);
        processor->setProcessing (true);
    }, false);

    processor->release();
    EXPECT_EQ (largest, 0.0f);
}

TEST (HostRestart, Vst3LeavesItsBypassWithCurrentAudio)
{
    juce::AudioPluginFormatManager formats;
    formats.addFormat (new juce::VST3PluginFormat());
    auto plugin = loadVst3 (formats);
    ASSERT_NE (plugin, nullptr);

    // Loud audio processed, then silence behind the host's bypass, then released.
    EXPECT_EQ (largestAfterSilence (*plugin, [] {}, true), 0.0f);
}
