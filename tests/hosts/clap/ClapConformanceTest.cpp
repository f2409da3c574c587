// A CLAP conformance suite of our own, after the plug-in tests of the public clap-validator:
// descriptor and features, parameter info, text and value conversions, parameter fuzzing,
// state reproducibility, invalid states, processing in and out of place, denormals, sample
// rates, block sizes, reset and reactivation. Every case also fails when the output holds
// a non-finite or subnormal sample (out-of-place output the plug-in leaves unwritten is
// NaN), when the plug-in calls a main-thread host function from another thread, or when it
// logs a warning, an error or a report of misbehaviour (of the host or its own).
#include "ClapParameterValues.h"
#include "VeltraneClap.h"

#include <gtest/gtest.h>

#include <juce_audio_processors/juce_audio_processors.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <random>
#include <set>
#include <string>

namespace
{
using Channels = std::vector<std::vector<float>>;

Channels noise (std::mt19937& random, size_t length, float level = 0.5f)
{
    std::uniform_real_distribution<float> sample (-level, level);
    Channels channels (2, std::vector<float> (length));
    for (auto& channel : channels)
        for (auto& s : channel)
            s = sample (random);
    return channels;
}

// The first sample that no host may receive, or empty.
std::string outputFault (const Channels& channels)
{
    for (size_t ch = 0; ch < channels.size(); ++ch)
        for (size_t i = 0; i < channels[ch].size(); ++i)
        {
            const auto s = channels[ch][i];
            if (! std::isfinite (s))
                return "channel " + std::to_string (ch) + " sample " + std::to_string (i) + " is not finite (or unwritten)";
            if (s != 0.0f && std::abs (s) < FLT_MIN)
                return "channel " + std::to_string (ch) + " sample " + std::to_string (i) + " is subnormal";
        }
    return {};
}

std::string joined (const std::vector<std::string>& lines)
{
    std::string text;
    for (const auto& line : lines)
        text += "\n  " + line;
    return text;
}

#define EXPECT_CLEAN_OUTPUT(channels) EXPECT_EQ (outputFault (channels), "")
#define EXPECT_NO_HOST_PROBLEMS(clap) EXPECT_TRUE ((clap).callbacks().problems().empty()) << joined ((clap).callbacks().problems())

// Random values for every automatable parameter: anywhere in the range, or at one of its ends.
std::vector<std::pair<clap_param_info, double>> randomValues (const ClapInstance& clap, std::mt19937& random, bool bounds)
{
    std::uniform_real_distribution<double> place (0.0, 1.0);
    std::vector<std::pair<clap_param_info, double>> values;
    for (const auto& info : clap.parameters())
        if ((info.flags & CLAP_PARAM_IS_AUTOMATABLE) != 0)
            values.emplace_back (info, valueAt (info, bounds ? std::round (place (random)) : place (random)));
    return values;
}

void setAll (ClapInstance& clap, const std::vector<std::pair<clap_param_info, double>>& values, uint32_t time = 0)
{
    for (const auto& [info, value] : values)
        clap.setParameter (info, value, time);
}

void expectSameValues (const std::vector<double>& actual, const std::vector<double>& expected)
{
    ASSERT_EQ (actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i)
        EXPECT_NEAR (actual[i], expected[i], 1.0e-6 * std::max (1.0, std::abs (expected[i]))) << "parameter " << i;
}

std::vector<std::string> featuresOf (const clap_plugin_descriptor& descriptor)
{
    std::vector<std::string> features;
    for (const char* const* f = descriptor.features; f != nullptr && *f != nullptr; ++f)
        features.emplace_back (*f);
    return features;
}

std::vector<uint8_t> bytesOf (const juce::MemoryBlock& block)
{
    const auto* data = static_cast<const uint8_t*> (block.getData());
    return { data, data + block.getSize() };
}
} // namespace

TEST (ClapConformance, DescriptorIsTheFactorysWithOneMainCategoryAndNoDuplicateFeature)
{
    auto clap = createVeltraneClap();
    ASSERT_NE (clap, nullptr);
    const auto* fromFactory = veltraneClapModule().firstDescriptor();
    const auto* fromPlugin = clap->get()->desc;
    ASSERT_NE (fromFactory, nullptr);
    ASSERT_NE (fromPlugin, nullptr);

    EXPECT_TRUE (clap_version_is_compatible (fromPlugin->clap_version));
    for (const auto& [field, factoryText, pluginText] :
         { std::make_tuple ("id", fromFactory->id, fromPlugin->id), std::make_tuple ("name", fromFactory->name, fromPlugin->name),
           std::make_tuple ("vendor", fromFactory->vendor, fromPlugin->vendor),
           std::make_tuple ("version", fromFactory->version, fromPlugin->version),
           std::make_tuple ("url", fromFactory->url, fromPlugin->url),
           std::make_tuple ("manual url", fromFactory->manual_url, fromPlugin->manual_url),
           std::make_tuple ("support url", fromFactory->support_url, fromPlugin->support_url),
           std::make_tuple ("description", fromFactory->description, fromPlugin->description) })
    {
        ASSERT_NE (pluginText, nullptr) << field;
        EXPECT_STREQ (factoryText, pluginText) << field;
    }

    const auto features = featuresOf (*fromPlugin);
    EXPECT_EQ (features, featuresOf (*fromFactory));
    EXPECT_EQ (std::set<std::string> (features.begin(), features.end()).size(), features.size()) << "a feature is listed twice";
    const std::set<std::string> mainCategories { CLAP_PLUGIN_FEATURE_INSTRUMENT, CLAP_PLUGIN_FEATURE_AUDIO_EFFECT,
                                                 CLAP_PLUGIN_FEATURE_NOTE_EFFECT, CLAP_PLUGIN_FEATURE_NOTE_DETECTOR,
                                                 CLAP_PLUGIN_FEATURE_ANALYZER };
    EXPECT_EQ (std::count_if (features.begin(), features.end(), [&] (const auto& f) { return mainCategories.count (f) > 0; }), 1);
    EXPECT_NO_HOST_PROBLEMS (*clap);
}

namespace
{
// A new instance and its params extension.
class ClapConformanceParameters : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE (clap, nullptr);
        params = clap->extension<clap_plugin_params> (CLAP_EXT_PARAMS);
        ASSERT_NE (params, nullptr);
    }

    std::unique_ptr<ClapInstance> clap = createVeltraneClap();
    const clap_plugin_params* params = nullptr;
};
} // namespace

TEST_F (ClapConformanceParameters, InfoIsConsistentAndValuesStartAtTheirDefaults)
{
    const auto infos = clap->parameters();
    ASSERT_FALSE (infos.empty());

    std::set<clap_id> ids;
    int bypasses = 0;
    for (uint32_t index = 0; index < infos.size(); ++index)
    {
        const auto& info = infos[index];
        SCOPED_TRACE (info.name);
        EXPECT_TRUE (ids.insert (info.id).second) << "id " << info.id << " used twice";
        EXPECT_NE (info.name[0], '\0');
        EXPECT_NE (info.cookie, nullptr);
        EXPECT_TRUE (std::isfinite (info.min_value) && std::isfinite (info.max_value));
        EXPECT_LT (info.min_value, info.max_value);
        EXPECT_GE (info.default_value, info.min_value);
        EXPECT_LE (info.default_value, info.max_value);
        if (isStepped (info))
        {
            for (const auto v : { info.min_value, info.max_value, info.default_value })
                EXPECT_EQ (v, std::round (v)) << "a stepped parameter's range and default are whole numbers";
        }
        if ((info.flags & CLAP_PARAM_IS_BYPASS) != 0)
        {
            ++bypasses;
            EXPECT_TRUE (isStepped (info));
            EXPECT_EQ (info.max_value - info.min_value, 1.0);
        }

        // The value a new instance holds is the default it announces.
        EXPECT_EQ (clap->parameterValue (info.id), info.default_value);

        clap_param_info again {};
        ASSERT_TRUE (params->get_info (clap->get(), index, &again));
        EXPECT_EQ (again.id, info.id);
        EXPECT_EQ (again.cookie, info.cookie);
    }
    EXPECT_EQ (bypasses, 1);
    EXPECT_NO_HOST_PROBLEMS (*clap);
}

// Value to text to value to text: the two texts agree and so do the two values, at eleven
// places of every range; a stepped parameter's entries all read differently.
TEST_F (ClapConformanceParameters, TextAndValueConversionsRoundTrip)
{
    for (const auto& info : clap->parameters())
    {
        SCOPED_TRACE (info.name);
        for (int step = 0; step <= 10; ++step)
        {
            const auto start = info.min_value + (info.max_value - info.min_value) * step / 10.0;
            char text[256] {}, again[256] {};
            double value = NAN, valueAgain = NAN;
            ASSERT_TRUE (params->value_to_text (clap->get(), info.id, start, text, sizeof (text))) << start;
            ASSERT_TRUE (params->text_to_value (clap->get(), info.id, text, &value)) << text;
            ASSERT_TRUE (params->value_to_text (clap->get(), info.id, value, again, sizeof (again))) << value;
            EXPECT_STREQ (text, again) << start << " -> " << value;
            ASSERT_TRUE (params->text_to_value (clap->get(), info.id, again, &valueAgain)) << again;
            EXPECT_EQ (value, valueAgain) << text;
        }

        std::set<std::string> entryTexts;
        for (double entry = info.min_value; isStepped (info) && entry <= info.max_value; entry += 1.0)
        {
            char text[256] {};
            ASSERT_TRUE (params->value_to_text (clap->get(), info.id, entry, text, sizeof (text)));
            EXPECT_TRUE (entryTexts.insert (text).second) << "entries share the text " << text;
        }
    }
    EXPECT_NO_HOST_PROBLEMS (*clap);
}

// The same changes give the same values through params.flush and through process, with or
// without cookies; changes in another event space change nothing.
TEST (ClapConformance, ParameterChangesAgreeThroughFlushAndProcess)
{
    for (const bool withCookies : { true, false })
    {
        SCOPED_TRACE (withCookies ? "with cookies" : "null cookies");
        auto flushed = createVeltraneClap();
        auto processed = createVeltraneClap();
        ASSERT_NE (flushed, nullptr);
        ASSERT_NE (processed, nullptr);
        // The same values for each, with each instance's own cookies (or none).
        const auto valuesFor = [withCookies] (const ClapInstance& clap)
        {
            std::mt19937 random (7);
            auto values = randomValues (clap, random, false);
            if (! withCookies)
                for (auto& entry : values)
                    entry.first.cookie = nullptr;
            return values;
        };

        const auto defaults = flushed->parameterValues();
        setAll (*flushed, valuesFor (*flushed));
        EXPECT_NE (flushed->parameterValues(), defaults);

        ASSERT_TRUE (processed->activate (48000.0, 512));
        setAll (*processed, valuesFor (*processed));
        std::mt19937 random (8);
        auto audio = noise (random, 512);
        ASSERT_TRUE (processed->process (audio));
        expectSameValues (processed->parameterValues(), flushed->parameterValues());

        // Value events outside the core event space are not parameter changes.
        const auto before = processed->parameterValues();
        for (auto [info, value] : randomValues (*processed, random, true))
        {
            clap_event_param_value event {};
            event.header = { sizeof (event), 0, (uint16_t) (CLAP_CORE_EVENT_SPACE_ID + 1), CLAP_EVENT_PARAM_VALUE, 0 };
            event.param_id = info.id;
            event.cookie = withCookies ? info.cookie : nullptr;
            event.note_id = event.port_index = event.channel = event.key = -1;
            event.value = valueAt (info, proportionOf (info, info.default_value) < 0.5 ? 1.0 : 0.0);
            processed->queueEvent (event);
        }
        ASSERT_TRUE (processed->process (audio));
        EXPECT_EQ (processed->parameterValues(), before);
        EXPECT_CLEAN_OUTPUT (audio);
        EXPECT_NO_HOST_PROBLEMS (*flushed);
        EXPECT_NO_HOST_PROBLEMS (*processed);
    }
}

// Eight sets of random values (anywhere, or at the ends of each range), each set at the
// start of a block and held for two blocks of noise.
TEST (ClapConformance, FuzzedParametersKeepTheOutputClean)
{
    for (const bool bounds : { false, true })
    {
        SCOPED_TRACE (bounds ? "bounds" : "basic");
        std::mt19937 random (bounds ? 11 : 5);
        auto clap = createVeltraneClap();
        ASSERT_NE (clap, nullptr);
        ASSERT_TRUE (clap->activate (48000.0, 512));
        for (int permutation = 0; permutation < 8; ++permutation)
        {
            setAll (*clap, randomValues (*clap, random, bounds));
            auto audio = noise (random, 1024);
            ASSERT_TRUE (clap->process (audio));
            EXPECT_CLEAN_OUTPUT (audio) << "permutation " << permutation;
        }
        EXPECT_NO_HOST_PROBLEMS (*clap);
    }
}

// New values every 10, 100 and 1000 samples, inside the host's blocks.
TEST (ClapConformance, SampleAccurateAutomationKeepsTheOutputClean)
{
    for (const uint32_t interval : { 10u, 100u, 1000u })
    {
        SCOPED_TRACE (std::to_string (interval) + " samples apart");
        std::mt19937 random (interval);
        auto clap = createVeltraneClap();
        ASSERT_NE (clap, nullptr);
        ASSERT_TRUE (clap->activate (48000.0, 512));
        const size_t length = 4096;
        for (uint32_t time = 0; time < length; time += interval)
        {
            auto values = randomValues (*clap, random, false);
            std::shuffle (values.begin(), values.end(), random);
            values.resize (4);
            setAll (*clap, values, time);
        }
        auto audio = noise (random, length);
        ASSERT_TRUE (clap->process (audio));
        EXPECT_CLEAN_OUTPUT (audio);
        EXPECT_NO_HOST_PROBLEMS (*clap);
    }
}

// Random values, a save, a fresh instance, a load: the host is asked to read the values
// again, they are the saved ones, and (binary) a second save gives the same bytes. The
// buffered case moves the state through streams that take 23 bytes per write and give 17
// per read.
TEST (ClapConformance, StateReproducesInAFreshInstance)
{
    struct Case
    {
        const char* name;
        size_t writeChunk, readChunk;
        bool sameBytes;
    };
    for (const auto& c : { Case { "basic", 0, 0, false }, Case { "buffered", 23, 17, false }, Case { "binary", 0, 0, true } })
    {
        SCOPED_TRACE (c.name);
        std::mt19937 random (3);
        std::vector<uint8_t> saved;
        std::vector<double> expected;
        {
            auto first = createVeltraneClap();
            ASSERT_NE (first, nullptr);
            setAll (*first, randomValues (*first, random, false));
            expected = first->parameterValues();
            saved = first->saveState (c.writeChunk);
            ASSERT_FALSE (saved.empty());
            EXPECT_NO_HOST_PROBLEMS (*first);
        }

        auto second = createVeltraneClap();
        ASSERT_NE (second, nullptr);
        ASSERT_TRUE (second->loadState (saved, c.readChunk));
        const auto rescans = second->callbacks().rescans();
        EXPECT_TRUE (std::any_of (rescans.begin(), rescans.end(), [] (uint32_t flags) { return (flags & CLAP_PARAM_RESCAN_VALUES) != 0; }))
            << "values changed by the load without a rescan";
        expectSameValues (second->parameterValues(), expected);
        if (c.sameBytes)
        {
            EXPECT_EQ (second->saveState(), saved);
        }
        EXPECT_NO_HOST_PROBLEMS (*second);
    }
}

// Data that is not a saved state of this plug-in: load() says so, and nothing changes.
TEST (ClapConformance, InvalidStatesAreRefusedAndChangeNothing)
{
    std::mt19937 random (13);
    auto clap = createVeltraneClap();
    ASSERT_NE (clap, nullptr);
    setAll (*clap, randomValues (*clap, random, false));
    const auto valid = clap->saveState();
    const auto values = clap->parameterValues();
    ASSERT_GT (valid.size(), 40u);

    const auto xmlBlob = [] (const char* tag, const char* value)
    {
        juce::XmlElement xml (tag);
        auto* param = xml.createNewChildElement ("PARAM");
        param->setAttribute ("id", "mix");
        param->setAttribute ("value", value);
        juce::MemoryBlock block;
        juce::AudioProcessor::copyXmlToBinary (xml, block);
        return bytesOf (block);
    };
    const auto randomBlob = [&] (size_t size)
    {
        std::vector<uint8_t> blob (size);
        for (auto& b : blob)
            b = (uint8_t) random();
        return blob;
    };
    // The valid state with its trailing host settings cut or changed.
    auto truncated = valid;
    truncated.resize (valid.size() / 2);
    auto badTrailerLength = valid;
    badTrailerLength.at (valid.size() - 16) = 0x7f;   // the top byte of the trailer's length
    auto badTrailerTree = valid;
    badTrailerTree.at (valid.size() - 30) ^= 0x55;     // inside the trailer's tree

    const std::pair<const char*, std::vector<uint8_t>> cases[] = {
        { "empty", {} },
        { "9 random bytes", randomBlob (9) },
        { "4 kB random", randomBlob (4096) },
        { "1 MB random", randomBlob (1 << 20) },
        { "another plug-in's XML", xmlBlob ("OTHERPLUGIN", "50") },
        { "cut in half", truncated },
        { "host settings of impossible length", badTrailerLength },
        { "host settings changed", badTrailerTree },
    };
    for (const auto& [name, blob] : cases)
    {
        SCOPED_TRACE (name);
        EXPECT_FALSE (clap->loadState (blob));
        EXPECT_EQ (clap->parameterValues(), values);
    }
    EXPECT_TRUE (clap->callbacks().rescans().empty());

    // A state of this plug-in with one value that is no number loads: that value alone is
    // refused, so every parameter keeps what it held.
    EXPECT_TRUE (clap->loadState (xmlBlob ("VELTRANE", "nan")));
    EXPECT_EQ (clap->parameterValues(), values);

    EXPECT_TRUE (clap->loadState (valid));
    EXPECT_NO_HOST_PROBLEMS (*clap);
}

// The same noise gives the same clean output whether the host hands over separate or shared
// buffers (32-bit: no port offers 64-bit samples).
TEST (ClapConformance, ProcessingInPlaceAndOutOfPlaceAgree)
{
    {
        auto clap = createVeltraneClap();
        ASSERT_NE (clap, nullptr);
        const auto* ports = clap->extension<clap_plugin_audio_ports> (CLAP_EXT_AUDIO_PORTS);
        ASSERT_NE (ports, nullptr);
        for (const bool input : { true, false })
            for (uint32_t i = 0; i < ports->count (clap->get(), input); ++i)
            {
                clap_audio_port_info info {};
                ASSERT_TRUE (ports->get (clap->get(), i, input, &info));
                EXPECT_EQ (info.flags & CLAP_AUDIO_PORT_SUPPORTS_64BITS, 0u);
            }
    }

    std::mt19937 random (17);
    const auto input = noise (random, 5 * 512);
    Channels results[2];
    for (const bool inPlace : { false, true })
    {
        SCOPED_TRACE (inPlace ? "in place" : "out of place");
        auto clap = createVeltraneClap();
        ASSERT_NE (clap, nullptr);
        ASSERT_TRUE (clap->activate (44100.0, 512));
        auto audio = input;
        ClapInstance::ProcessOptions options;
        options.inPlace = inPlace;
        ASSERT_TRUE (clap->process (audio, options));
        EXPECT_CLEAN_OUTPUT (audio);
        EXPECT_NE (audio, input) << "the plug-in left its input as it was";
        results[inPlace ? 1 : 0] = audio;
        EXPECT_NO_HOST_PROBLEMS (*clap);
    }
    EXPECT_EQ (results[0], results[1]);
}

// Input of subnormal numbers only, then noise again.
TEST (ClapConformance, DenormalInputKeepsTheOutputClean)
{
    std::mt19937 random (19);
    auto clap = createVeltraneClap();
    ASSERT_NE (clap, nullptr);
    ASSERT_TRUE (clap->activate (48000.0, 512));
    std::uniform_real_distribution<float> tiny (-FLT_MIN, FLT_MIN);
    Channels denormals (2, std::vector<float> (20 * 512));
    for (auto& channel : denormals)
        for (auto& s : channel)
            s = tiny (random) * 0.5f;
    ASSERT_TRUE (clap->process (denormals));
    EXPECT_CLEAN_OUTPUT (denormals);
    auto audio = noise (random, 2048);
    ASSERT_TRUE (clap->process (audio));
    EXPECT_CLEAN_OUTPUT (audio);
    EXPECT_NO_HOST_PROBLEMS (*clap);
}

// Sample rates from 1 kHz to 768 kHz (512-sample blocks), then maximum block sizes from 1
// to 32768 at 48 kHz (blocks of that size), each activation processing at least 2048
// samples; then blocks of random sizes up to a maximum of 2048.
TEST (ClapConformance, EveryRateAndBlockSizeProcesses)
{
    struct Case
    {
        double rate;
        uint32_t block;
    };
    const Case cases[] = { { 1000.0, 512 },  { 12345.678, 512 }, { 44100.0, 512 }, { 96000.0, 512 }, { 192000.0, 512 },
                           { 768000.0, 512 }, { 48000.0, 1 },     { 48000.0, 17 },   { 48000.0, 2027 }, { 48000.0, 32768 } };
    std::mt19937 random (23);
    auto clap = createVeltraneClap();
    ASSERT_NE (clap, nullptr);
    for (const auto& c : cases)
    {
        SCOPED_TRACE (std::to_string (c.rate) + " Hz, blocks of " + std::to_string (c.block));
        ASSERT_TRUE (clap->activate (c.rate, c.block));
        EXPECT_GT (clap->latency(), 0u);
        auto audio = noise (random, std::max<size_t> (2048, c.block));
        ASSERT_TRUE (clap->process (audio));
        EXPECT_CLEAN_OUTPUT (audio);
    }

    ASSERT_TRUE (clap->activate (48000.0, 2048));
    std::uniform_int_distribution<uint32_t> blockSize (1, 2048);
    for (int call = 0; call < 20; ++call)
    {
        auto audio = noise (random, blockSize (random));
        ASSERT_TRUE (clap->process (audio));
        EXPECT_CLEAN_OUTPUT (audio) << "call " << call;
    }
    EXPECT_NO_HOST_PROBLEMS (*clap);
}

// After reset(), and after a deactivation and an activation at the same or another rate,
// the plug-in processes cleanly and silence in gives silence out: nothing of the earlier
// audio is left.
TEST (ClapConformance, ResetAndReactivationLeaveNothingOfEarlierAudio)
{
    struct Case
    {
        const char* name;
        double rateAfter;   // 0: reset() while active
    };
    for (const auto& c : { Case { "reset", 0.0 }, Case { "reactivation", 48000.0 }, Case { "reactivation at 96 kHz", 96000.0 } })
    {
        SCOPED_TRACE (c.name);
        std::mt19937 random (31);
        auto clap = createVeltraneClap();
        ASSERT_NE (clap, nullptr);
        ASSERT_TRUE (clap->activate (48000.0, 512));
        auto audio = noise (random, 4096, 1.0f);
        ASSERT_TRUE (clap->process (audio));

        if (c.rateAfter > 0.0)
        {
            clap->deactivate();
            ASSERT_TRUE (clap->activate (c.rateAfter, 512));
        }
        else
        {
            clap->reset();
        }

        Channels silence (2, std::vector<float> (4096, 0.0f));
        ASSERT_TRUE (clap->process (silence));
        EXPECT_CLEAN_OUTPUT (silence);
        for (const auto& channel : silence)
            EXPECT_EQ (*std::max_element (channel.begin(), channel.end(), [] (float a, float b) { return std::abs (a) < std::abs (b); }), 0.0f);

        audio = noise (random, 2048);
        ASSERT_TRUE (clap->process (audio));
        EXPECT_CLEAN_OUTPUT (audio);
        EXPECT_NO_HOST_PROBLEMS (*clap);
    }
}
