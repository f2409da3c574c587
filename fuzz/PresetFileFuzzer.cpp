#include "presets/VeltranePresetFile.h"
#include "processor/VeltraneAudioProcessor.h"
#include "processor/parameters/VeltraneParameterIds.h"

#include <juce_events/juce_events.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

// Any bytes as a user preset file. Reading must not crash; an unusable file yields no
// values and a reason; a usable one yields known, finite values that keep every parameter
// finite and in range, and that write and read back unchanged.
namespace
{
struct Plugin
{
    juce::ScopedJuceInitialiser_GUI juce;
    VeltraneAudioProcessor processor;
};

void require (bool condition)
{
    if (! condition)
        std::abort();
}

bool isKnown (const juce::String& id)
{
    const auto& all = VeltraneParameterIds::all;
    return std::any_of (all.begin(), all.end(), [&id] (const char* known) { return id == known; });
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    static Plugin plugin;
    auto& p = plugin.processor;

    const auto contents = VeltranePresetFile::fromData (data, size);
    if (! contents.isUsable())
    {
        require (contents.values.empty());
        return 0;
    }

    require (! contents.values.empty());
    for (const auto& v : contents.values)
        require (isKnown (v.parameterID) && std::isfinite (v.value));

    VeltranePresetValues::apply (p.parameters, contents.values);
    for (const char* id : VeltraneParameterIds::all)
    {
        const float value = p.parameters.getRawParameterValue (id)->load();
        const auto range = p.parameters.getParameterRange (id);
        require (std::isfinite (value) && value >= range.start && value <= range.end);
    }

    const auto again = VeltranePresetFile::fromText (VeltranePresetFile::toText (contents.name, contents.values));
    require (again.isUsable() && again.values == contents.values);
    return 0;
}
