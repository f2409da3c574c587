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
        processor.requests().autoGain.command.store (VeltraneAutoGain::measure);
}

void VeltraneAutoGainControl::engageOrRelease (float outputGainDb)
{
    if (! processor.published().autoGain.ready.load (acquire))
        return;

    if (processor.published().autoGain.engaged.load (acquire))
    {
        setOutputGain (preEngageOutputGain);
        watch.reset (watch.lastInputValue(), preEngageOutputGain);
        cancel();
        return;
    }

    preEngageOutputGain = outputGainDb;
    const auto offset = juce::jlimit (-96.0f, 12.0f, processor.published().autoGain.offsetDb.load (acquire));
    setOutputGain (offset);
    watch.reset (watch.lastInputValue(), offset);
    if (processor.published().autoGain.ready.load (acquire))
        processor.requests().autoGain.command.store (VeltraneAutoGain::engage);
}

void VeltraneAutoGainControl::cancelOnFaderMove (float inputGainDb, float outputGainDb)
{
    const auto& status = processor.published().autoGain;
    if (watch.moved (inputGainDb, outputGainDb)
        && (status.measuring.load (acquire) || status.ready.load (acquire) || status.engaged.load (acquire)))
        cancel();
}

void VeltraneAutoGainControl::resetFaders (float inputGainDb, float outputGainDb)
{
    watch.reset (inputGainDb, outputGainDb);
    preEngageOutputGain = 0.0f;
}

void VeltraneAutoGainControl::setTargetDb (float target)
{
    processor.requests().autoGain.targetDb.store (target);
    processor.parameters.state.setProperty (VeltraneEditorStateProperties::autoGainTargetDb, (double) target, nullptr);
}

float VeltraneAutoGainControl::targetDb() const noexcept
{
    return processor.requests().autoGain.targetDb.load();
}

void VeltraneAutoGainControl::cancel()
{
    // The lamp goes out at once; the next block confirms it.
    processor.published().autoGain.engaged.store (false);
    processor.requests().autoGain.command.store (VeltraneAutoGain::cancel);
}
