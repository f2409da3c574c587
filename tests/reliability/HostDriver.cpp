#include "HostDriver.h"

#include <cmath>

HostDriver::HostDriver (int channels, double sampleRate, int blockSize)
    : numChannels (channels), proc (std::make_unique<VeltraneAudioProcessor>())
{
    setLayout (channels);
    prepare (sampleRate, blockSize);
}

void HostDriver::setLayout (int channels)
{
    numChannels = channels;
    const auto set = channels == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo();
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (set);
    layout.outputBuses.add (set);
    proc->setBusesLayout (layout);
}

void HostDriver::prepare (double sampleRate, int blockSize)
{
    proc->setRateAndBufferSizeDetails (sampleRate, blockSize);
    proc->prepareToPlay (sampleRate, blockSize);
}

void HostDriver::setNormalised (const char* id, float value)
{
    if (auto* p = proc->parameters.getParameter (id))
        p->setValueNotifyingHost (value);
}

RealtimeCounts HostDriver::block (int numSamples, bool hostBypassed, float amplitude)
{
    // Sized outside the guard, as a host's own buffers are.
    buffer.setSize (numChannels, numSamples, false, false, true);
    std::uniform_real_distribution<float> sample (-amplitude, amplitude);

    for (int ch = 0; ch < numChannels; ++ch)
        for (int i = 0; i < numSamples; ++i)
            buffer.setSample (ch, i, sample (random));

    RealtimeCounts counts;
    {
        RealtimeGuard guard;

        if (hostBypassed)
            proc->processBlockBypassed (buffer, midi);
        else
            proc->processBlock (buffer, midi);

        counts = guard.counts();
    }

    for (int ch = 0; ch < numChannels; ++ch)
    {
        for (int i = 0; i < numSamples; ++i)
        {
            const float y = buffer.getSample (ch, i);
            nonFiniteOutput = nonFiniteOutput || ! std::isfinite (y);
            largestOutput = std::max (largestOutput, std::abs (y));
        }
    }

    total += counts;
    return counts;
}
