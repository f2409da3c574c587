#include "processor/VeltraneAudioProcessor.h"
#include "processor/parameters/VeltraneParameterTable.h"

#include <memory>
#include <vector>

namespace
{
namespace table = VeltraneParameterTable;

std::unique_ptr<juce::RangedAudioParameter> makeParameter (const table::Row& row)
{
    const juce::ParameterID id { row.id, 0 };

    switch (row.kind)
    {
        case table::Kind::toggle:
            return std::make_unique<juce::AudioParameterBool> (id, row.name, row.defaultValue >= 0.5f);
        case table::Kind::list:
            return std::make_unique<juce::AudioParameterChoice> (id, row.name, table::choices (row),
                                                                 (int) row.defaultValue);
        case table::Kind::fader:
        case table::Kind::number:
            break;
    }

    return std::make_unique<juce::AudioParameterFloat> (id, row.name, table::range (row), row.defaultValue,
                                                        juce::AudioParameterFloatAttributes().withLabel (row.unit));
}
} // namespace

juce::NormalisableRange<float> VeltraneAudioProcessor::makeFaderRange()
{
    return table::range (*table::find (VeltraneParameterIds::inputGain));
}

juce::AudioProcessorValueTreeState::ParameterLayout VeltraneAudioProcessor::createParameterLayout()
{
    std::vector<std::unique_ptr<juce::RangedAudioParameter>> p;

    for (const auto& row : table::rows)
        p.push_back (makeParameter (row));

    return { p.begin(), p.end() };
}
