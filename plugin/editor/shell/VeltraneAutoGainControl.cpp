#include "editor/shell/VeltraneAutoGainControl.h"

#include "editor/model/VeltraneEditorStateProperties.h"
#include "processor/VeltraneAudioProcessor.h"
#include "processor/dsp/metering/VeltraneAutoGain.h"

namespace
{
constexpr auto acquire = std::memory_order_acquire;
} // namespace

VeltraneAutoGainControl::VeltraneAutoGainControl (VeltraneAudioProcessor& p, std::function<void (float)> setOutput)
    : processor (p), setOutputGain (std::move (setOutput))
{
}

void VeltraneAutoGainControl::measure (bool chainOn)
{
    if (chainOn)
        processor.autoGainCommand.store (VeltraneAutoGain::measure);
}

void VeltraneAutoGainControl::engageOrRelease (float outputGainDb)
{
    if (! processor.autoGainReady.load (acquire))
        return;

    if (processor.autoGainEngaged.load (acquire))
    {
        setOutputGain (preEngageOutputGain);
        watch.reset (watch.lastInputValue(), preEngageOutputGain);
        cancel();
        return;
    }

    preEngageOutputGain = outputGainDb;
    const auto offset = juce::jlimit (-96.0f, 12.0f, processor.autoGainOffsetDb.load (acquire));
    setOutputGain (offset);
    watch.reset (watch.lastInputValue(), offset);
    if (processor.autoGainReady.load (acquire))
        processor.autoGainCommand.store (VeltraneAutoGain::engage);
}

void VeltraneAutoGainControl::cancelOnFaderMove (float inputGainDb, float outputGainDb)
{
    if (watch.moved (inputGainDb, outputGainDb)
        && (processor.autoGainMeasuring.load (acquire) || processor.autoGainReady.load (acquire)
            || processor.autoGainEngaged.load (acquire)))
        cancel();
}

void VeltraneAutoGainControl::resetFaders (float inputGainDb, float outputGainDb)
{
    watch.reset (inputGainDb, outputGainDb);
    preEngageOutputGain = 0.0f;
}

void VeltraneAutoGainControl::setTargetDb (float target)
{
    processor.autoGainTargetDb.store (target);
    processor.parameters.state.setProperty (VeltraneEditorStateProperties::autoGainTargetDb, (double) target, nullptr);
}

float VeltraneAutoGainControl::targetDb() const noexcept
{
    return processor.autoGainTargetDb.load();
}

void VeltraneAutoGainControl::cancel()
{
    processor.autoGainEngaged.store (false);
    processor.autoGainCommand.store (VeltraneAutoGain::cancel);
}
