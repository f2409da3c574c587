#include "processor/VeltraneAudioProcessor.h"
#include "processor/parameters/VeltraneParameterIds.h"
#include "processor/state/VeltraneStrictNumber.h"

#include <juce_events/juce_events.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>

// Any bytes as saved host state. The processor must not crash, every parameter must stay
// finite and inside its range, the state must save again with finite numbers only and load
// back to the same bytes, and a block must still come out finite.
namespace
{
struct Plugin
{
    juce::ScopedJuceInitialiser_GUI juce;
    VeltraneAudioProcessor processor;
    juce::AudioBuffer<float> buffer { 2, 256 };
    juce::MidiBuffer midi;

    Plugin() { processor.prepareToPlay (48000.0, 256); }
};

void require (bool condition)
{
    if (! condition)
        std::abort();
}

bool isFiniteNumber (const juce::String& text)
{
    return VeltraneStrictNumber::parseFloat ({ text.toRawUTF8(), text.getNumBytesAsUTF8() }).has_value();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    static Plugin plugin;
    auto& p = plugin.processor;

    p.setStateInformation (data, (int) size);

    for (const char* id : VeltraneParameterIds::all)
    {
        const float value = p.parameters.getRawParameterValue (id)->load();
        const auto range = p.parameters.getParameterRange (id);
        require (std::isfinite (value) && value >= range.start && value <= range.end);
    }

    juce::MemoryBlock saved, again;
    p.getStateInformation (saved);
    require (saved.getSize() > 8);

    const auto xml = juce::AudioProcessor::getXmlFromBinary (saved.getData(), (int) saved.getSize());
    require (xml != nullptr && isFiniteNumber (xml->getStringAttribute ("autoGainTargetDb")));
    for (const auto* child : xml->getChildIterator())
        require (isFiniteNumber (child->getStringAttribute ("value")));

    p.setStateInformation (saved.getData(), (int) saved.getSize());
    p.getStateInformation (again);
    require (again == saved);

    for (int i = 0; i < 256; ++i)
        for (int ch = 0; ch < 2; ++ch)
            plugin.buffer.setSample (ch, i, 0.3f * std::sin (0.05f * (float) i));

    p.processBlock (plugin.buffer, plugin.midi);

    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < 256; ++i)
            require (std::isfinite (plugin.buffer.getSample (ch, i)));

    return 0;
}
