#include "HostDriver.h"
#include "processor/VeltraneParameterIds.h"

#include <gtest/gtest.h>

#include <cmath>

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
} // namespace

// A saved state that holds no number where a number belongs (NaN, infinity) is corrupt:
// it is ignored whole, as a state that does not parse is, and the audio stays finite.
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
        EXPECT_TRUE (std::isfinite (p.autoGainTargetDb.load())) << what;

        for (int b = 0; b < 20; ++b)
            host.block (512);
        EXPECT_FALSE (host.nonFiniteOutput) << what;
    }
}
