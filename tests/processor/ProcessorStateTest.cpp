#include "processor/VeltraneAudioProcessor.h"
#include "processor/parameters/VeltraneParameterIds.h"
#include "processor/state/VeltraneStrictNumber.h"
#include "processor/state/VeltraneXmlShapeCheck.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>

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

// Numbers in a state are read strictly: no JUCE text-to-double, which overflows on long
// exponents and read "5e4294967297" as 50, and nothing that is not a finite float.
TEST (ProcessorState, StrictNumbersReadOnlyPlainFiniteDecimals)
{
    struct Case { const char* text; std::optional<double> value; };
    const Case cases[] = {
        { "0.0", 0.0 }, { "-18.0", -18.0 }, { "+2.5e3", 2500.0 }, { ".5", 0.5 }, { "7.", 7.0 },
        { "0.3020000159740448", 0.3020000159740448 }, { "1.0e-07", 1.0e-07 },
        { "5e4294967297", std::nullopt }, { "7e4294967296", std::nullopt }, { "1e-400", std::nullopt },
        { "1.8e308", std::nullopt }, { "nan", std::nullopt }, { "inf", std::nullopt }, { "0x10", std::nullopt },
        { " 5", std::nullopt }, { "5 ", std::nullopt }, { "5,5", std::nullopt }, { "--5", std::nullopt },
        { "1e", std::nullopt }, { ".", std::nullopt }, { "", std::nullopt },
    };
    for (const auto& c : cases)
        EXPECT_EQ (VeltraneStrictNumber::parse (c.text), c.value) << c.text;

    // Finite as a double, not as a float: the plug-in's values are floats.
    EXPECT_FALSE (VeltraneStrictNumber::parseFloat ("1e39").has_value());
    EXPECT_FALSE (VeltraneStrictNumber::parseFloat ("-1.797e308").has_value());
    EXPECT_EQ (VeltraneStrictNumber::parseFloat ("3.4e38"), 3.4e38f);
    EXPECT_FALSE (VeltraneStrictNumber::parse ("1" + std::string (VeltraneStrictNumber::maximumLength, '0')).has_value());
}

TEST (ProcessorState, XmlShapeCheckPassesPlainXmlOnly)
{
    using V = VeltraneXmlShapeCheck::Verdict;
    const VeltraneXmlShapeCheck::Limits limits { 4096, 4 };
    struct Case { const char* what; std::string text; V verdict; };
    const Case cases[] = {
        { "saved state", "<?xml version=\"1.0\"?> <V a=\"-6.0\"><P id=\"mix\" value=\"1\"/></V>", V::fine },
        { "comments, CDATA, text, entities",
          "<!-- c --><V>x &lt;&amp;&#60;&#x3C; <![CDATA[<a><a>]]><!-- <a> --><P v='&quot;'/></V>\n", V::fine },
        { "four deep", "<a><b><c><d/></c></b></a>", V::fine },
        { "five deep", "<a><b><c><d><e/></d></c></b></a>", V::tooDeep },
        { "five deep, never closed", "<a><a><a><a><a>", V::tooDeep },
        { "larger than the limit", "<a>" + std::string (4096, ' ') + "</a>", V::tooLarge },
        { "doctype", "<!DOCTYPE a [<!ENTITY e \"<a><a>\">]><a>&e;</a>", V::malformed },
        { "unknown entity", "<a>&<a><a>;</a>", V::malformed },
        { "instruction inside", "<a><?x?>t</a>", V::malformed },
        { "mismatched end tag", "<a><b></a></b>", V::malformed },
        { "end tag first", "</a>", V::malformed },
        { "unquoted attribute", "<a b=1/>", V::malformed },
        { "quote in a name", "<a b\"<a><a>\"/>", V::malformed },
        { "'<' in a value", "<a b=\"<\"/>", V::malformed },
        { "unclosed", "<a><b/>", V::malformed },
        { "two roots", "<a/><b/>", V::malformed },
        { "empty", "", V::malformed },
    };
    for (const auto& c : cases)
        EXPECT_EQ (VeltraneXmlShapeCheck::check (c.text, limits), c.verdict) << c.what;
}

// Each value that is no finite number is refused on its own: that parameter (or the target)
// keeps its value while the rest of the state loads; the next save holds finite numbers only.
TEST (ProcessorState, AValueThatIsNoFiniteNumberIsRefusedAloneAndTheRestLoads)
{
    const char* hostile[] = { "1e39", "-1e39", "1.797e308", "-1.797e308", "5e4294967297", "7e4294967296",
                              "1e-400", "nan", "inf", "-inf", "0x1p3", " 5", "five", "" };
    for (const auto* text : hostile)
    {
        SCOPED_TRACE (text);
        VeltraneAudioProcessor p;
        setReal (p, "mix", 37.0f);
        p.requests().autoGain.targetDb = -12.0f;

        const auto blob = blobFromText (juce::String ("<VELTRANE autoGainTargetDb=\"") + text + "\">"
                                        + "<PARAM id=\"mix\" value=\"" + text + "\"/>"
                                        + "<PARAM id=\"outputGain\" value=\"-6.0\"/></VELTRANE>");
        p.setStateInformation (blob.getData(), (int) blob.getSize());

        EXPECT_EQ (p.parameters.getRawParameterValue ("mix")->load(), 37.0f);
        EXPECT_EQ (p.requests().autoGain.targetDb.load(), -12.0f);
        EXPECT_FLOAT_EQ (p.parameters.getRawParameterValue ("outputGain")->load(), -6.0f);

        juce::MemoryBlock saved;
        p.getStateInformation (saved);
        const auto xml = juce::AudioProcessor::getXmlFromBinary (saved.getData(), (int) saved.getSize());
        ASSERT_NE (xml, nullptr);
        EXPECT_TRUE (VeltraneStrictNumber::parseFloat (xml->getStringAttribute ("autoGainTargetDb").toStdString()).has_value());
        for (const auto* child : xml->getChildIterator())
            EXPECT_TRUE (VeltraneStrictNumber::parseFloat (child->getStringAttribute ("value").toStdString()).has_value())
                << child->toString();
    }
}

TEST (ProcessorState, ValuesAreClampedToTheirParameterRanges)
{
    struct Case { const char* id; const char* text; bool toTop; };
    const Case cases[] = {
        { "mix", "1000", true }, { "mix", "-5", false }, { "driveType", "9", true }, { "inputGain", "1e30", true },
        { "inputHP", "-3e38", false }, { "compressorARatio", "12345.5", true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.id) + " = " + c.text);
        VeltraneAudioProcessor p;
        const auto blob = blobFromText (juce::String ("<VELTRANE><PARAM id=\"") + c.id + "\" value=\"" + c.text + "\"/></VELTRANE>");
        p.setStateInformation (blob.getData(), (int) blob.getSize());

        const auto range = p.parameters.getParameterRange (c.id);
        EXPECT_EQ (p.parameters.getRawParameterValue (c.id)->load(), c.toTop ? range.end : range.start);
        // The tree the next save writes holds the same value.
        EXPECT_EQ ((float) p.parameters.state.getChildWithProperty ("id", c.id).getProperty ("value"),
                   c.toTop ? range.end : range.start);
    }

    // The Auto Gain target's range is -60 .. 0 dB.
    for (const auto& [text, expected] : { std::pair { "-1000", -60.0f }, std::pair { "12", 0.0f } })
    {
        VeltraneAudioProcessor p;
        const auto blob = blobFromText (juce::String ("<VELTRANE autoGainTargetDb=\"") + text + "\"/>");
        p.setStateInformation (blob.getData(), (int) blob.getSize());
        EXPECT_EQ (p.requests().autoGain.targetDb.load(), expected) << text;
    }
}

// A state the plug-in saved loads back equal: save, load into a new instance, save again
// gives the same bytes, from every seed of the state fuzzer (hostile ones included).
TEST (ProcessorState, EverySeedStateSavesLoadsAndSavesToTheSameBytes)
{
    const auto corpus = juce::File (VELTRANE_SOURCE_DIR).getChildFile ("fuzz/corpus/state");
    const auto seeds = corpus.findChildFiles (juce::File::findFiles, false);
    ASSERT_GE (seeds.size(), 12);

    for (const auto& seed : seeds)
    {
        SCOPED_TRACE (seed.getFileName());
        juce::MemoryBlock input, first, second;
        ASSERT_TRUE (seed.loadFileAsData (input));

        VeltraneAudioProcessor a;
        changeEverything (a);
        a.setStateInformation (input.getData(), (int) input.getSize());
        a.getStateInformation (first);

        VeltraneAudioProcessor b;
        b.setStateInformation (first.getData(), (int) first.getSize());
        b.getStateInformation (second);

        EXPECT_EQ (first, second);
        EXPECT_EQ (rawValues (b), rawValues (a));
        EXPECT_EQ (b.requests().autoGain.targetDb.load(), a.requests().autoGain.targetDb.load());
    }
}
