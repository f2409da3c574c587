#include "processor/parameters/VeltraneParameterRefs.h"
#include "processor/parameters/VeltraneCompressorParameterIds.h"
#include "processor/parameters/VeltraneParameterIds.h"

namespace
{
std::atomic<float>* raw (juce::AudioProcessorValueTreeState& tree, const char* id)
{
    auto* value = tree.getRawParameterValue (id);
    jassert (value != nullptr); // every ID of the layout exists
    return value;
}

VeltraneParameterRefs::Compressor compressor (juce::AudioProcessorValueTreeState& tree,
                                              const VeltraneCompressorParameterIds& ids)
{
    return { raw (tree, ids.bypassed), raw (tree, ids.autoMakeup), raw (tree, ids.ratio), raw (tree, ids.threshold),
             raw (tree, ids.makeup), raw (tree, ids.attack), raw (tree, ids.release) };
}
} // namespace

VeltraneParameterRefs::VeltraneParameterRefs (juce::AudioProcessorValueTreeState& tree)
    : inputGain (raw (tree, VeltraneParameterIds::inputGain)),
      outputGain (raw (tree, VeltraneParameterIds::outputGain)),
      inputDrive (raw (tree, VeltraneParameterIds::inputDrive)),
      inputHP (raw (tree, VeltraneParameterIds::inputHP)),
      inputLP (raw (tree, VeltraneParameterIds::inputLP)),
      inputHPSidechain (raw (tree, VeltraneParameterIds::inputHPSidechain)),
      inputLPSidechain (raw (tree, VeltraneParameterIds::inputLPSidechain)),
      outputHP (raw (tree, VeltraneParameterIds::outputHP)),
      outputLP (raw (tree, VeltraneParameterIds::outputLP)),
      mix (raw (tree, VeltraneParameterIds::mix)),
      inputVuReference (raw (tree, VeltraneParameterIds::inputVuReference)),
      outputVuReference (raw (tree, VeltraneParameterIds::outputVuReference)),
      vuSpeed (raw (tree, VeltraneParameterIds::vuSpeed)),
      driveOversampling (raw (tree, VeltraneParameterIds::driveOversampling)),
      driveType (raw (tree, VeltraneParameterIds::driveType)),
      enabled (raw (tree, VeltraneParameterIds::enabled)),
      compressors { { compressor (tree, veltraneCompressorParameterIds[0]),
                      compressor (tree, veltraneCompressorParameterIds[1]) } }
{
}
