// A small host on the official clap headers drives the built .clap as a DAW would, and
// moves saved state between the CLAP and the VST3 (loaded through JUCE's VST3 hosting).
#include "ClapParameterValues.h"
#include "VeltraneClap.h"

#include "processor/parameters/VeltraneParameterIds.h"

#include <gtest/gtest.h>

#include <juce_audio_processors/juce_audio_processors.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace
{
constexpr int ownParameterCount = 30;

std::unique_ptr<juce::AudioPluginInstance> createVst3()
{
    // The binary sits at <bundle>/Contents/<arch>/<name>.so.
    const auto bundle = juce::File (VELTRANE_VST3_BINARY).getParentDirectory().getParentDirectory().getParentDirectory();
    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> types;
    format.findAllTypesForFile (types, bundle.getFullPathName());
    if (types.isEmpty())
        return {};
    juce::String error;
    return format.createInstanceFromDescription (*types[0], 48000.0, 512, error);
}

// Moves each of the thirty parameters to the end of its range farther from its default
// (switches flip, lists go to their first or last entry: values every kind of parameter
// holds exactly) and returns the values set.
std::vector<double> moveAwayFromDefaults (ClapInstance& clap)
{
    const auto infos = clap.parameters();
    std::vector<double> values;
    for (size_t i = 0; i < (size_t) ownParameterCount && i < infos.size(); ++i)
    {
        values.push_back (valueAt (infos[i], proportionOf (infos[i], infos[i].default_value) < 0.5 ? 1.0 : 0.0));
        clap.setParameter (infos[i], values.back());
        EXPECT_EQ (clap.parameterValue (infos[i].id), values.back()) << infos[i].name;
    }
    return values;
}

std::vector<uint8_t> bytesOf (const juce::MemoryBlock& block)
{
    const auto* data = static_cast<const uint8_t*> (block.getData());
    return { data, data + block.getSize() };
}

// The VST3's component state: the plug-in's blob, then JUCE's private data (the host bypass).
std::vector<uint8_t> componentStateOfVst3 (juce::AudioPluginInstance& vst3)
{
    juce::MemoryBlock hostState;
    vst3.getStateInformation (hostState);
    const auto xml = juce::AudioProcessor::getXmlFromBinary (hostState.getData(), (int) hostState.getSize());
    juce::MemoryBlock component;
    if (xml == nullptr || xml->getChildByName ("IComponent") == nullptr
        || ! component.fromBase64Encoding (xml->getChildByName ("IComponent")->getAllSubText()))
        return {};
    return bytesOf (component);
}

// The plug-in's own blob at the head of a state: it says its own length (header, XML text,
// terminating zero).
std::vector<uint8_t> processorBlobOf (const std::vector<uint8_t>& state)
{
    if (state.size() < 9)
        return {};
    const auto textLength = (size_t) juce::ByteOrder::littleEndianInt (state.data() + 4);
    return { state.begin(), state.begin() + (long) std::min (state.size(), 8 + textLength + 1) };
}

void loadComponentStateIntoVst3 (juce::AudioPluginInstance& vst3, const std::vector<uint8_t>& blob)
{
    juce::XmlElement state ("VST3PluginState");
    state.createNewChildElement ("IComponent")->addTextElement (juce::MemoryBlock (blob.data(), blob.size()).toBase64Encoding());
    juce::MemoryBlock hostState;
    juce::AudioProcessor::copyXmlToBinary (state, hostState);
    vst3.setStateInformation (hostState.getData(), (int) hostState.getSize());
}

void expectClapValues (const ClapInstance& clap, const std::vector<double>& expected)
{
    const auto infos = clap.parameters();
    ASSERT_GE (infos.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR (clap.parameterValue (infos[i].id), expected[i], 1.0e-6) << infos[i].name;
}

// Where an impulse sent in at sample 10 comes out, and whether it comes out untouched.
struct ImpulseResult
{
    int delay = -1;
    float peak = 0.0f;
    float energyElsewhere = 0.0f;
};

ImpulseResult impulseThrough (ClapInstance& clap, size_t channelCount, size_t length)
{
    std::vector<std::vector<float>> channels (channelCount, std::vector<float> (length, 0.0f));
    for (auto& channel : channels)
        channel[10] = 1.0f;
    ImpulseResult result;
    if (! clap.process (channels))
        return result;

    for (size_t i = 0; i < length; ++i)
        if (std::abs (channels[0][i]) > std::abs (result.peak))
        {
            result.peak = channels[0][i];
            result.delay = (int) i - 10;
        }
    for (const auto& channel : channels)
        for (size_t i = 0; i < length; ++i)
            if ((int) i - 10 != result.delay)
                result.energyElsewhere += channel[i] * channel[i];
    return result;
}
} // namespace

TEST (ClapHost, FactoryDescribesOnePluginWithItsFeatures)
{
    ASSERT_TRUE (veltraneClapModule().isLoaded()) << veltraneClapModule().error();
    const auto* factory = veltraneClapModule().pluginFactory();
    EXPECT_EQ (factory->get_plugin_count (factory), 1u);

    const auto* descriptor = veltraneClapModule().firstDescriptor();
    ASSERT_NE (descriptor, nullptr);
    EXPECT_STREQ (descriptor->id, veltraneClapId);
    EXPECT_STREQ (descriptor->name, "QV Veltrane");
    EXPECT_STREQ (descriptor->vendor, "QV Audio");
    EXPECT_STREQ (descriptor->version, "1.0.0");

    std::vector<std::string> features;
    for (const char* const* f = descriptor->features; f != nullptr && *f != nullptr; ++f)
        features.emplace_back (*f);
    EXPECT_EQ (features, (std::vector<std::string> { "audio-effect", "compressor", "equalizer", "mono", "stereo" }));

    EXPECT_FALSE (ClapInstance (veltraneClapModule(), "com.qvaudio.other").isCreated());
}

TEST (ClapHost, PortsAreStereoUntilTheHostChoosesMono)
{
    auto clap = createVeltraneClap();
    ASSERT_NE (clap, nullptr);
    const auto* ports = clap->extension<clap_plugin_audio_ports> (CLAP_EXT_AUDIO_PORTS);
    const auto* configs = clap->extension<clap_plugin_audio_ports_config> (CLAP_EXT_AUDIO_PORTS_CONFIG);
    ASSERT_NE (ports, nullptr);
    ASSERT_NE (configs, nullptr);

    struct Layout
    {
        const char* name;
        uint32_t channels;
        const char* portType;
    };
    const Layout layouts[] = { { "Stereo", 2, CLAP_PORT_STEREO }, { "Mono", 1, CLAP_PORT_MONO } };
    ASSERT_EQ (configs->count (clap->get()), 2u);

    auto expectPorts = [&] (const Layout& layout)
    {
        for (bool input : { true, false })
        {
            SCOPED_TRACE (input ? "input" : "output");
            ASSERT_EQ (ports->count (clap->get(), input), 1u);
            clap_audio_port_info info {};
            ASSERT_TRUE (ports->get (clap->get(), 0, input, &info));
            EXPECT_EQ (info.channel_count, layout.channels);
            EXPECT_STREQ (info.port_type, layout.portType);
            EXPECT_TRUE ((info.flags & CLAP_AUDIO_PORT_IS_MAIN) != 0);
        }
    };
    expectPorts (layouts[0]);

    // Choose each offered layout (mono, then stereo again), then run an impulse through it.
    for (const auto index : { 1u, 0u })
    {
        const auto& layout = layouts[index];
        SCOPED_TRACE (layout.name);
        clap_audio_ports_config config {};
        ASSERT_TRUE (configs->get (clap->get(), index, &config));
        EXPECT_STREQ (config.name, layout.name);
        EXPECT_EQ (config.main_input_channel_count, layout.channels);
        EXPECT_EQ (config.main_output_channel_count, layout.channels);

        clap->deactivate();
        ASSERT_TRUE (configs->select (clap->get(), config.id));
        expectPorts (layout);

        ASSERT_TRUE (clap->activate (48000.0, 512));
        EXPECT_EQ (clap->latency(), 288u);
        const auto result = impulseThrough (*clap, layout.channels, 1024);
        EXPECT_EQ (result.delay, 288);
        EXPECT_GT (std::abs (result.peak), 0.1f);
    }
}

TEST (ClapHost, ParametersAreTheVst3sInTheSameOrderWithTheBypassLast)
{
    auto clap = createVeltraneClap();
    auto vst3 = createVst3();
    ASSERT_NE (clap, nullptr);
    ASSERT_NE (vst3, nullptr);

    const auto infos = clap->parameters();
    const auto& vst3Parameters = vst3->getParameters();
    ASSERT_EQ (infos.size(), (size_t) ownParameterCount + 1);
    ASSERT_EQ (vst3Parameters.size(), ownParameterCount + 1);
    const auto* params = clap->extension<clap_plugin_params> (CLAP_EXT_PARAMS);
    ASSERT_NE (params, nullptr);

    int stepped = 0;
    for (size_t i = 0; i < infos.size(); ++i)
    {
        SCOPED_TRACE (infos[i].name);
        const auto* vst3Parameter = vst3Parameters[(int) i];
        EXPECT_EQ (juce::String (infos[i].name), vst3Parameter->getName (CLAP_NAME_SIZE));
        EXPECT_EQ ((infos[i].flags & CLAP_PARAM_IS_BYPASS) != 0, i == (size_t) ownParameterCount);
        if (i < VeltraneParameterIds::all.size())
        {
            EXPECT_EQ (infos[i].id, (clap_id) juce::String (VeltraneParameterIds::all[i]).hashCode());
        }

        // Lists and switches are stepped over their entries; everything else runs 0..1 as in
        // the VST3.
        EXPECT_EQ (isStepped (infos[i]), vst3Parameter->isDiscrete());
        EXPECT_EQ (infos[i].min_value, 0.0);
        EXPECT_EQ (infos[i].max_value, isStepped (infos[i]) ? vst3Parameter->getNumSteps() - 1 : 1.0);
        EXPECT_NEAR (proportionOf (infos[i], infos[i].default_value), vst3Parameter->getDefaultValue(), 1.0e-6);
        stepped += isStepped (infos[i]) ? 1 : 0;

        // The host shows the same texts for the same values: every entry of a list or switch,
        // three places of any other range.
        std::vector<double> proportions { 0.0, 0.3, 1.0 };
        if (isStepped (infos[i]))
        {
            proportions.clear();
            for (double v = infos[i].min_value; v <= infos[i].max_value; v += 1.0)
                proportions.push_back (proportionOf (infos[i], v));
        }
        for (const double proportion : proportions)
        {
            char text[256] {};
            const auto value = valueAt (infos[i], proportion);
            ASSERT_TRUE (params->value_to_text (clap->get(), infos[i].id, value, text, sizeof (text)));
            EXPECT_NE (text[0], '\0') << value;
            EXPECT_EQ (juce::String (text), vst3Parameter->getText ((float) proportion, (int) sizeof (text))) << value;
        }
    }
    EXPECT_EQ (stepped, 15);   // 7 lists, 7 switches and the bypass
    EXPECT_STREQ (infos.back().name, "Bypass");

    // A list's entries by their names.
    const auto ratio = std::find_if (infos.begin(), infos.end(), [] (const auto& info)
                                     { return juce::String (info.name) == "Compressor A Ratio"; });
    ASSERT_NE (ratio, infos.end());
    const char* const ratioNames[] = { "1:1", "2:1", "4:1", "8:1", "10:1", "LIMIT" };
    for (int index = 0; index < 6; ++index)
    {
        char text[64] {};
        ASSERT_TRUE (params->value_to_text (clap->get(), ratio->id, index, text, sizeof (text)));
        EXPECT_STREQ (text, ratioNames[index]);
        double back = -1.0;
        ASSERT_TRUE (params->text_to_value (clap->get(), ratio->id, ratioNames[index], &back));
        EXPECT_EQ (back, index);
    }
}

TEST (ClapHost, ImpulseComesOutTheLatencyLateWithAndWithoutBypass)
{
    struct Case
    {
        double rate;
        uint32_t latency;
    };
    for (const auto c : { Case { 44100.0, 264 }, Case { 48000.0, 288 }, Case { 96000.0, 576 } })
    {
        for (bool bypassed : { false, true })
        {
            SCOPED_TRACE (juce::String (c.rate) + (bypassed ? " Hz, bypassed" : " Hz"));
            auto clap = createVeltraneClap();
            ASSERT_NE (clap, nullptr);
            // A host moving from 44.1 kHz to this rate: the new latency is announced during
            // activate, as CLAP asks, not by a restart request.
            ASSERT_TRUE (clap->activate (44100.0, 512));
            const auto previous = clap->latency();
            const auto announced = clap->latencyAnnouncements();
            ASSERT_TRUE (clap->activate (c.rate, 512));
            EXPECT_EQ (clap->latency(), c.latency);
            EXPECT_EQ (clap->latencyAnnouncements() - announced, previous != c.latency ? 1 : 0);
            EXPECT_EQ (clap->restartRequests(), 0);

            // Bypassed, the input fader at its bottom (silence) must not matter.
            if (bypassed)
            {
                const auto infos = clap->parameters();
                ASSERT_EQ (juce::String (infos.front().name), "Input");
                clap->setParameter (infos.front(), 0.0);
                clap->setParameter (infos.back(), 1.0);
                // Engaging the bypass crossfades; let the fade finish before the impulse.
                std::vector<std::vector<float>> silence (2, std::vector<float> ((size_t) (0.1 * c.rate), 0.0f));
                ASSERT_TRUE (clap->process (silence));
            }
            const auto result = impulseThrough (*clap, 2, 2048);
            EXPECT_EQ (result.delay, (int) c.latency);
            if (bypassed)
            {
                EXPECT_EQ (result.peak, 1.0f);
                EXPECT_EQ (result.energyElsewhere, 0.0f);
            }
            else
            {
                EXPECT_GT (std::abs (result.peak), 0.1f);
            }
        }
    }
}

TEST (ClapHost, ProcessNeitherAllocatesNorLocks)
{
    auto clap = createVeltraneClap();
    ASSERT_NE (clap, nullptr);
    ASSERT_TRUE (clap->activate (48000.0, 512));
    const auto infos = clap->parameters();
    ASSERT_EQ (infos.size(), (size_t) ownParameterCount + 1);

    // A second of noise per phase, in 512-sample host blocks and a shorter last one.
    juce::Random random (19);
    std::vector<std::vector<float>> audio (2, std::vector<float> (48000));
    auto refill = [&]
    {
        for (auto& channel : audio)
            for (auto& sample : channel)
                sample = random.nextFloat() * 0.5f - 0.25f;
    };
    refill();
    ASSERT_TRUE (clap->process (audio));

    // Steady blocks, then automation of every parameter (the shaper on, another character,
    // oversampling), then the host bypass on and off. Locks are counted in steady blocks
    // only: JUCE itself takes its parameter-listener locks when a host changes a parameter,
    // in every format.
    struct Phase
    {
        const char* name;
        std::vector<std::pair<size_t, double>> changes;
    };
    Phase automation { "automation", {} };
    for (size_t i = 0; i < (size_t) ownParameterCount; ++i)
        automation.changes.emplace_back (i, valueAt (infos[i], proportionOf (infos[i], infos[i].default_value) < 0.5 ? 0.6 : 0.4));
    const Phase phases[] = { { "steady", {} }, automation, { "bypass on", { { infos.size() - 1, 1.0 } } },
                             { "bypass off", { { infos.size() - 1, 0.0 } } } };

    for (const auto& phase : phases)
    {
        SCOPED_TRACE (phase.name);
        for (const auto& [index, value] : phase.changes)
            clap->setParameter (infos[index], value);
        refill();
        RealtimeCounts counts;
        ASSERT_TRUE (clap->process (audio, &counts));
        EXPECT_EQ (counts.allocations, 0u) << counts;
        EXPECT_EQ (counts.deallocations, 0u) << counts;
        if (phase.changes.empty())
        {
            EXPECT_EQ (counts.mutexLocks, 0u) << counts;
        }
    }
}

TEST (ClapHost, StateRoundTripsIntoAFreshInstance)
{
    auto first = createVeltraneClap();
    ASSERT_NE (first, nullptr);
    const auto values = moveAwayFromDefaults (*first);
    ASSERT_EQ (values.size(), (size_t) ownParameterCount);

    const auto blob = first->saveState();
    ASSERT_GT (blob.size(), 9u);
    EXPECT_EQ (std::memcmp (blob.data(), "VC2!", 4), 0);
    const auto xml = juce::AudioProcessor::getXmlFromBinary (blob.data(), (int) blob.size());
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "VELTRANE");
    EXPECT_EQ (xml->getNumChildElements(), ownParameterCount);

    auto second = createVeltraneClap();
    ASSERT_NE (second, nullptr);
    ASSERT_TRUE (second->loadState (blob));
    expectClapValues (*second, values);
    EXPECT_EQ (second->saveState(), blob);

    // An empty stream is refused and changes nothing.
    EXPECT_FALSE (second->loadState ({}));
    expectClapValues (*second, values);
}

// The host bypass travels with the state, in the VST3's layout: a CLAP state is the VST3's
// component state byte for byte, and each loads into the other.
TEST (ClapHost, SavedStateMovesBetweenClapAndVst3WithTheHostBypass)
{
    for (const bool bypassed : { false, true })
    {
        SCOPED_TRACE (bypassed ? "bypassed" : "active");
        auto vst3 = createVst3();
        auto clap = createVeltraneClap();
        ASSERT_NE (vst3, nullptr);
        ASSERT_NE (clap, nullptr);
        const auto values = moveAwayFromDefaults (*clap);
        ASSERT_EQ (values.size(), (size_t) ownParameterCount);
        const auto infos = clap->parameters();
        for (int i = 0; i < ownParameterCount; ++i)
            vst3->getParameters()[i]->setValueNotifyingHost ((float) proportionOf (infos[(size_t) i], values[(size_t) i]));
        clap->setParameter (infos.back(), bypassed ? 1.0 : 0.0);
        vst3->getParameters()[ownParameterCount]->setValueNotifyingHost (bypassed ? 1.0f : 0.0f);

        const auto vst3State = componentStateOfVst3 (*vst3);
        ASSERT_FALSE (vst3State.empty());
        EXPECT_EQ (clap->saveState(), vst3State);

        // VST3 to CLAP.
        auto fromVst3 = createVeltraneClap();
        ASSERT_NE (fromVst3, nullptr);
        ASSERT_TRUE (fromVst3->loadState (vst3State));
        expectClapValues (*fromVst3, values);
        EXPECT_EQ (fromVst3->parameterValue (infos.back().id), bypassed ? 1.0 : 0.0);

        // CLAP to VST3.
        auto toVst3 = createVst3();
        ASSERT_NE (toVst3, nullptr);
        loadComponentStateIntoVst3 (*toVst3, clap->saveState());
        for (int i = 0; i <= ownParameterCount; ++i)
            EXPECT_NEAR (toVst3->getParameters()[i]->getValue(),
                         i < ownParameterCount ? proportionOf (infos[(size_t) i], values[(size_t) i]) : (bypassed ? 1.0 : 0.0),
                         1.0e-6)
                << toVst3->getParameters()[i]->getName (64);

        // A state saved before the bypass was (the plug-in's blob alone) still loads, with
        // the bypass off.
        const auto older = processorBlobOf (vst3State);
        ASSERT_TRUE (fromVst3->loadState (older));
        expectClapValues (*fromVst3, values);
        EXPECT_EQ (fromVst3->parameterValue (infos.back().id), 0.0);
        const auto resaved = fromVst3->saveState();
        ASSERT_GT (resaved.size(), older.size());
        EXPECT_TRUE (std::equal (older.begin(), older.end(), resaved.begin()));
    }
}

TEST (ClapHost, EditorOpensForX11AtTheDesignProportions)
{
    auto clap = createVeltraneClap();
    ASSERT_NE (clap, nullptr);
    const auto* gui = clap->extension<clap_plugin_gui> (CLAP_EXT_GUI);
    ASSERT_NE (gui, nullptr);
    EXPECT_TRUE (gui->is_api_supported (clap->get(), CLAP_WINDOW_API_X11, false));
    EXPECT_FALSE (gui->is_api_supported (clap->get(), CLAP_WINDOW_API_X11, true));

    ASSERT_TRUE (gui->create (clap->get(), CLAP_WINDOW_API_X11, false));
    uint32_t width = 0, height = 0;
    EXPECT_TRUE (gui->get_size (clap->get(), &width, &height));
    gui->destroy (clap->get());

    // The design canvas is 2128 x 1247, shown at 50, 75 or 100 %.
    EXPECT_TRUE (width == 1064 || width == 1596 || width == 2128) << width;
    EXPECT_NEAR ((double) height, std::round (width * 1247.0 / 2128.0), 1.0) << width << " x " << height;
}

int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);
    juce::ScopedJuceInitialiser_GUI juce;
    return RUN_ALL_TESTS();
}
