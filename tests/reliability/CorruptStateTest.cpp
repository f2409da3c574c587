#include "HostDriver.h"
#include "processor/parameters/VeltraneParameterIds.h"
#include "processor/state/VeltraneSavedState.h"
#include "support/SmallStack.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace ids = VeltraneParameterIds;

namespace
{
juce::MemoryBlock stateWith (VeltraneAudioProcessor& p, const char* attribute, const char* paramId, const juce::String& text)
{
    juce::MemoryBlock saved;
    p.getStateInformation (saved);
    auto xml = juce::AudioProcessor::getXmlFromBinary (saved.getData(), (int) saved.getSize());

    if (paramId == nullptr)
        xml->setAttribute (attribute, text);
    else
        for (auto* child : xml->getChildIterator())
            if (child->getStringAttribute ("id") == paramId)
                child->setAttribute ("value", text);

    juce::MemoryBlock blob;
    juce::AudioProcessor::copyXmlToBinary (*xml, blob);
    return blob;
}

// Text in the binary XML wrapper, byte for byte.
juce::MemoryBlock blobOf (const std::string& text)
{
    juce::MemoryBlock blob ("VC2!", 4);
    const auto length = (juce::uint32) text.size();
    blob.append (&length, 4);
    blob.append (text.data(), text.size());
    blob.append ("", 1);
    return blob;
}

// A seed-corpus input, fed to a fresh processor, changes nothing.
void expectCorpusInputIgnored (const char* name)
{
    juce::MemoryBlock input;
    ASSERT_TRUE (juce::File (VELTRANE_SOURCE_DIR).getChildFile ("fuzz/corpus/state").getChildFile (name).loadFileAsData (input));
    HostDriver host (2);
    juce::MemoryBlock before, after;
    host.processor().getStateInformation (before);
    host.processor().setStateInformation (input.getData(), (int) input.getSize());
    host.processor().getStateInformation (after);
    EXPECT_EQ (after, before) << name;
}
} // namespace

// A value that is no finite number (NaN, infinity) is refused on its own: that parameter or
// the target keeps its value (here the state is the current one with that value changed, so
// nothing changes at all), and the audio stays finite.
TEST (CorruptStateTest, NonFiniteNumbersLeaveTheStateAsItWas)
{
    struct Case { const char* paramId; const char* text; };
    const Case cases[] = {
        { ids::inputHP, "nan" }, { ids::outputLP, "inf" }, { ids::inputGain, "-inf" },
        { ids::mix, "NaN" }, { nullptr, "nan" }, { nullptr, "inf" },
    };

    for (const auto& c : cases)
    {
        const auto what = juce::String (c.paramId == nullptr ? "autoGainTargetDb" : c.paramId) + " = " + c.text;
        HostDriver host (2);
        auto& p = host.processor();
        host.setNormalised (ids::mix, 0.8f);

        juce::MemoryBlock before;
        p.getStateInformation (before);

        const auto blob = stateWith (p, "autoGainTargetDb", c.paramId, c.text);
        p.setStateInformation (blob.getData(), (int) blob.getSize());

        juce::MemoryBlock after;
        p.getStateInformation (after);
        EXPECT_EQ (after, before) << what;
        EXPECT_TRUE (std::isfinite (p.requests().autoGain.targetDb.load())) << what;

        for (int b = 0; b < 20; ++b)
            host.block (512);
        EXPECT_FALSE (host.nonFiniteOutput) << what;
    }
}

// Text that is not well-formed UTF-8 is corrupt state: JUCE's XML reader can step past the
// end of such text (found by fuzzing; the input is kept in the seed corpus). A state whose
// text holds it is ignored whole; well-formed non-ASCII text is still read.
TEST (CorruptStateTest, MalformedUtf8IsIgnoredWhole)
{
    struct Case { const char* name; std::vector<unsigned char> insert; bool accepted; };
    const Case cases[] = {
        { "lone 0xFF bytes", { 0xff, 0xff, 0xff }, false },
        { "lead byte without its continuation", { 0xc3, 'x' }, false },
        { "continuation byte alone", { 0x80 }, false },
        { "four-byte lead past the code space", { 0xf5, 0x80, 0x80, 0x80 }, false },
        { "well-formed e acute", { 0xc3, 0xa9 }, true },
    };

    for (const auto& c : cases)
    {
        HostDriver host (2);
        auto& p = host.processor();

        juce::MemoryBlock before;
        p.getStateInformation (before);

        // The mix moved to 37 % and a property holding the bytes under test.
        const auto valid = stateWith (p, "autoGainTargetDb", ids::mix, "37.0");
        auto xml = juce::String::fromUTF8 (static_cast<const char*> (valid.getData()) + 8, (int) valid.getSize() - 9);
        const auto cut = xml.indexOf ("autoGainTargetDb");
        std::string text = xml.substring (0, cut).toStdString() + "note=\"";
        text.append (c.insert.begin(), c.insert.end());
        text += "\" " + xml.substring (cut).toStdString();

        const auto blob = blobOf (text);

        p.setStateInformation (blob.getData(), (int) blob.getSize());

        const float mix = p.parameters.getRawParameterValue (ids::mix)->load();
        EXPECT_EQ (mix, c.accepted ? 37.0f : 100.0f) << c.name;
        if (! c.accepted)
        {
            juce::MemoryBlock after;
            p.getStateInformation (after);
            EXPECT_EQ (after, before) << c.name;
        }
    }

    // The fuzzer's input itself.
    expectCorpusInputIgnored ("invalid-utf8-header");
}

// A processing instruction inside the document is corrupt state: JUCE's XML reader never
// returns from an element in which one is followed by text (found by fuzzing; the input
// is kept in the seed corpus). The leading XML declaration and an escaped "<?" in an
// attribute are fine.
TEST (CorruptStateTest, ProcessingInstructionsAfterTheDeclarationAreIgnoredWhole)
{
    struct Case { const char* name; const char* body; bool accepted; };
    const Case cases[] = {
        { "instruction then text", "<VELTRANE><?x?>a<PARAM id=\"mix\" value=\"37\"/></VELTRANE>", false },
        { "instruction then a parameter", "<VELTRANE><?x?><PARAM id=\"mix\" value=\"37\"/></VELTRANE>", false },
        { "instruction before the root", "<?x?><VELTRANE><PARAM id=\"mix\" value=\"37\"/></VELTRANE>", false },
        { "escaped in an attribute", "<VELTRANE note=\"&lt;?x?&gt;\"><PARAM id=\"mix\" value=\"37\"/></VELTRANE>", true },
        { "declaration only", "<VELTRANE><PARAM id=\"mix\" value=\"37\"/></VELTRANE>", true },
    };

    for (const auto& c : cases)
    {
        HostDriver host (2);
        auto& p = host.processor();
        const std::string text = std::string ("<?xml version=\"1.0\" encoding=\"UTF-8\"?> ") + c.body;

        const auto blob = blobOf (text);

        p.setStateInformation (blob.getData(), (int) blob.getSize());
        EXPECT_EQ (p.parameters.getRawParameterValue (ids::mix)->load(), c.accepted ? 37.0f : 100.0f) << c.name;
    }

    // The fuzzer's input itself returns, and changes nothing.
    expectCorpusInputIgnored ("instruction-in-element-hang");
}

// JUCE's XML reader recurses once per nested element: 100,000 levels (a 700 kB state) would
// overflow any thread's stack. Such a state, or one with a DOCTYPE whose entities expand into
// elements, is refused before it is parsed, and a sound state still loads, all on a 256 kB
// stack.
TEST (CorruptStateTest, DeepNestingIsRefusedBeforeParsingOnASmallStack)
{
    std::string deep = "<?xml version=\"1.0\" encoding=\"UTF-8\"?> <VELTRANE><PARAM id=\"mix\" value=\"37.0\"/>";
    for (int i = 0; i < 100000; ++i)
        deep += "<a>";
    for (int i = 0; i < 100000; ++i)
        deep += "</a>";
    deep += "</VELTRANE>";
    const auto deepBlob = blobOf (deep);
    const auto soundBlob = blobOf ("<VELTRANE><PARAM id=\"mix\" value=\"37.0\"/></VELTRANE>");

    juce::String problem;
    EXPECT_EQ (VeltraneSavedState::parse (deepBlob.getData(), (int) deepBlob.getSize(), "VELTRANE", &problem), nullptr);
    EXPECT_EQ (problem, "nested too deeply");

    HostDriver host (2);
    auto& p = host.processor();
    juce::MemoryBlock before, after;
    p.getStateInformation (before);

    runOnSmallStack ([&]
    {
        p.setStateInformation (deepBlob.getData(), (int) deepBlob.getSize());
        p.getStateInformation (after);
    });
    EXPECT_EQ (after, before);

    runOnSmallStack ([&] { p.setStateInformation (soundBlob.getData(), (int) soundBlob.getSize()); });
    EXPECT_EQ (p.parameters.getRawParameterValue (ids::mix)->load(), 37.0f);

    // The fuzzers' inputs themselves.
    for (const auto* name : { "depth-100000", "doctype-entity" })
    {
        juce::MemoryBlock input;
        ASSERT_TRUE (juce::File (VELTRANE_SOURCE_DIR).getChildFile ("fuzz/corpus/state").getChildFile (name).loadFileAsData (input));
        runOnSmallStack ([&] { p.setStateInformation (input.getData(), (int) input.getSize()); });
        EXPECT_EQ (p.parameters.getRawParameterValue (ids::mix)->load(), 37.0f) << name;
    }
}
