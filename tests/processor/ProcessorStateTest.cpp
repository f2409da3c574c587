#include "processor/VeltraneAudioProcessor.h"
#include "processor/parameters/VeltraneParameterIds.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
juce::MemoryBlock blobFromText (const juce::String& xmlText)
{
    const auto xml = juce::parseXML (xmlText);
    juce::MemoryBlock blob;
    if (xml != nullptr)
        juce::AudioProcessor::copyXmlToBinary (*xml, blob);
    return blob;
}

std::vector<float> rawValues (VeltraneAudioProcessor& p)
{
    std::vector<float> values;
    for (auto* id : VeltraneParameterIds::all)
        values.push_back (p.parameters.getRawParameterValue (id)->load());
    return values;
}

void setReal (VeltraneAudioProcessor& p, const char* id, float value)
{
    auto* param = p.parameters.getParameter (id);
    param->setValueNotifyingHost (param->convertTo0to1 (value));
}

// A processor with every parameter away from its default.
void changeEverything (VeltraneAudioProcessor& p)
{
    for (auto* param : p.getParameters())
    {
        const float def = param->getDefaultValue();
        param->setValueNotifyingHost (def > 0.5f ? def - 0.3f : def + 0.4f);
    }
}
} // namespace

TEST (ProcessorState, SaveAndRestoreReproduceEveryParameterAndTheTarget)
{
    VeltraneAudioProcessor source;
    changeEverything (source);
    source.requests().autoGain.targetDb = -6.0f;

    juce::MemoryBlock blob;
    source.getStateInformation (blob);
    ASSERT_GT (blob.getSize(), 9u);
    EXPECT_EQ (std::memcmp (blob.getData(), "VC2!", 4), 0);

    VeltraneAudioProcessor restored;
    restored.setStateInformation (blob.getData(), (int) blob.getSize());
    EXPECT_EQ (rawValues (restored), rawValues (source));
    EXPECT_EQ (restored.requests().autoGain.targetDb.load(), -6.0f);

    // A fresh instance saves the -18 dB default target.
    VeltraneAudioProcessor fresh, other;
    other.requests().autoGain.targetDb = -24.0f;
    fresh.getStateInformation (blob);
    other.setStateInformation (blob.getData(), (int) blob.getSize());
    EXPECT_EQ (other.requests().autoGain.targetDb.load(), -18.0f);
    EXPECT_EQ (rawValues (other), rawValues (fresh));
}

TEST (ProcessorState, RootPropertiesAndSpellingOfTheRoot)
{
    struct Case
    {
        const char* what;
        const char* xml;
        float expectedTarget;
        float expectedMix;
    };
    const Case cases[] = {
        { "no target", "<VELTRANE><PARAM id=\"mix\" value=\"40.0\"/></VELTRANE>", -18.0f, 40.0f },
        { "target -6", "<VELTRANE autoGainTargetDb=\"-6.0\"><PARAM id=\"mix\" value=\"30.0\"/></VELTRANE>", -6.0f, 30.0f },
        { "lower-case root", "<veltrane autoGainTargetDb=\"-12.0\"><PARAM id=\"mix\" value=\"20.0\"/></veltrane>", -12.0f, 20.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        VeltraneAudioProcessor p;
        p.requests().autoGain.targetDb = -0.1f;
        const auto blob = blobFromText (c.xml);
        p.setStateInformation (blob.getData(), (int) blob.getSize());

        EXPECT_EQ (p.requests().autoGain.targetDb.load(), c.expectedTarget);
        EXPECT_FLOAT_EQ (p.parameters.getRawParameterValue ("mix")->load(), c.expectedMix);
        // Parameters without a child keep their values.
        EXPECT_EQ (p.parameters.getRawParameterValue ("inputHP")->load(), 20.0f);
        EXPECT_EQ (p.parameters.state.getType().toString(), "VELTRANE");
    }
}

TEST (ProcessorState, BadDataChangesNothing)
{
    VeltraneAudioProcessor reference;
    juce::MemoryBlock good;
    reference.getStateInformation (good);
    const auto* goodBytes = static_cast<const char*> (good.getData());

    const auto withLength = [&] (juce::uint32 length)
    {
        juce::MemoryBlock b (good);
        auto* bytes = static_cast<juce::uint8*> (b.getData());
        for (int i = 0; i < 4; ++i)
            bytes[4 + i] = (juce::uint8) ((length >> (8 * i)) & 0xff);
        return b;
    };

    juce::MemoryBlock wrongMagic (good);
    static_cast<char*> (wrongMagic.getData())[0] = 'X';

    // A length field beyond the data with the text cut short.
    auto lengthBeyond = withLength (0x7fffffff);
    lengthBeyond.setSize (good.getSize() - 40);

    juce::MemoryBlock notXml;
    {
        juce::MemoryOutputStream out (notXml, false);
        out.write ("VC2!", 4);
        out.writeInt (20);
        out.write ("this is not xml at a", 20);
        out.writeByte (0);
    }

    struct Case
    {
        const char* what;
        juce::MemoryBlock data;
    };
    const Case cases[] = {
        { "empty", {} },
        { "eight bytes", juce::MemoryBlock (goodBytes, 8) },
        { "wrong magic", wrongMagic },
        { "truncated text", juce::MemoryBlock (goodBytes, good.getSize() / 2) },
        { "length beyond the data, text cut", lengthBeyond },
        { "negative length", withLength (0xfffffff0u) },
        { "zero length", withLength (0) },
        { "not XML", notXml },
        { "foreign root", blobFromText ("<OTHERPLUGIN><PARAM id=\"mix\" value=\"10.0\"/></OTHERPLUGIN>") },
        { "random bytes", juce::MemoryBlock ("\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\x0b\x0c", 12) },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        VeltraneAudioProcessor p;
        changeEverything (p);
        p.requests().autoGain.targetDb = -12.0f;
        const auto before = rawValues (p);
        const auto treeBefore = p.parameters.copyState().toXmlString();

        p.setStateInformation (c.data.getData(), (int) c.data.getSize());

        EXPECT_EQ (rawValues (p), before);
        EXPECT_EQ (p.requests().autoGain.targetDb.load(), -12.0f);
        EXPECT_EQ (p.parameters.copyState().toXmlString(), treeBefore);
    }

    VeltraneAudioProcessor p;
    p.setStateInformation (nullptr, 100);
    EXPECT_EQ (p.requests().autoGain.targetDb.load(), -18.0f);
}

TEST (ProcessorState, SavingLeavesTheLiveTreeAlone)
{
    VeltraneAudioProcessor p;
    setReal (p, "mix", 55.0f);
    p.requests().autoGain.targetDb = -6.0f;

    juce::MemoryBlock blob;
    p.getStateInformation (blob);

    EXPECT_FALSE (p.parameters.state.hasProperty ("autoGainTargetDb"));
    const auto xml = juce::AudioProcessor::getXmlFromBinary (blob.getData(), (int) blob.getSize());
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "VELTRANE");
    EXPECT_DOUBLE_EQ (xml->getDoubleAttribute ("autoGainTargetDb"), -6.0);
    EXPECT_EQ (xml->getNumChildElements(), 30);
}
