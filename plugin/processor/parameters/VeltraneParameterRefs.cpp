#include "processor/parameters/VeltraneParameterRefs.h"
#include "processor/parameters/VeltraneParameterIds.h"

namespace
{
std::atomic<float>* raw (juce::AudioProcessorValueTreeState& tree, const char* id)
{
    auto* value = tree.getRawParameterValue (id);
    jassert (value != nullptr); // every ID of the layout exists
    return value;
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
      compressorABypassed (raw (tree, VeltraneParameterIds::compressorABypassed)),
      compressorBBypassed (raw (tree, VeltraneParameterIds::compressorBBypassed)),
      compressorAAutoMakeup (raw (tree, VeltraneParameterIds::compressorAAutoMakeup)),
      compressorBAutoMakeup (raw (tree, VeltraneParameterIds::compressorBAutoMakeup)),
      compressorARatio (raw (tree, VeltraneParameterIds::compressorARatio)),
      compressorBRatio (raw (tree, VeltraneParameterIds::compressorBRatio)),
      compressorAThreshold (raw (tree, VeltraneParameterIds::compressorAThreshold)),
      compressorBThreshold (raw (tree, VeltraneParameterIds::compressorBThreshold)),
      compressorAMakeup (raw (tree, VeltraneParameterIds::compressorAMakeup)),
      compressorBMakeup (raw (tree, VeltraneParameterIds::compressorBMakeup)),
      compressorAAttack (raw (tree, VeltraneParameterIds::compressorAAttack)),
      compressorARelease (raw (tree, VeltraneParameterIds::compressorARelease)),
      compressorBAttack (raw (tree, VeltraneParameterIds::compressorBAttack)),
      compressorBRelease (raw (tree, VeltraneParameterIds::compressorBRelease)),
      enabled (raw (tree, VeltraneParameterIds::enabled))
{
}
