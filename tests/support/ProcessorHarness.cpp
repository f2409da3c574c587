#include "ProcessorHarness.h"

#include <cmath>
#include <random>

ProcessorHarness::ProcessorHarness (double rate, int block, int channels)
    : sampleRate (rate), blockSize (block), numChannels (channels),
      proc (std::make_unique<VeltraneAudioProcessor>())
{
    const auto set = channels == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo();
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (set);
    layout.outputBuses.add (set);
    proc->setBusesLayout (layout);
    prepare();
}

void ProcessorHarness::set (const char* id, float realValue)
{
    auto* p = proc->parameters.getParameter (id);
    jassert (p != nullptr);
    p->setValueNotifyingHost (p->convertTo0to1 (realValue));
}

float ProcessorHarness::get (const char* id) const
{
    return proc->parameters.getRawParameterValue (id)->load();
}

void ProcessorHarness::prepare()
{
    proc->setRateAndBufferSizeDetails (sampleRate, blockSize);
    proc->prepareToPlay (sampleRate, blockSize);
}

juce::AudioBuffer<float> ProcessorHarness::run (const juce::AudioBuffer<float>& input, bool bypassed)
{
    return runInBlocks (input, blockSize, bypassed);
}

juce::AudioBuffer<float> ProcessorHarness::runInBlocks (const juce::AudioBuffer<float>& input, int block, bool bypassed)
{
    juce::AudioBuffer<float> out (input);
    juce::MidiBuffer midi;

    for (int pos = 0; pos < out.getNumSamples(); pos += block)
    {
        const int n = std::min (block, out.getNumSamples() - pos);
        juce::AudioBuffer<float> view (out.getArrayOfWritePointers(), out.getNumChannels(), pos, n);

        if (bypassed)
            proc->processBlockBypassed (view, midi);
        else
            proc->processBlock (view, midi);

        // Faster than real time the analysis worker could fall behind and skip windows;
        // a test analyses every one, as the worker does in real time.
        proc->finishSpectrumAnalysis();
    }

    return out;
}

namespace signals
{
juce::AudioBuffer<float> impulse (int numChannels, int length, int at, float height)
{
    juce::AudioBuffer<float> b (numChannels, length);
    b.clear();
    for (int ch = 0; ch < numChannels; ++ch)
        b.setSample (ch, at, height);
    return b;
}

juce::AudioBuffer<float> sine (int numChannels, int length, double frequency, double sampleRate, float amplitude)
{
    juce::AudioBuffer<float> b (numChannels, length);
    for (int i = 0; i < length; ++i)
    {
        const auto v = (float) (amplitude * std::sin (juce::MathConstants<double>::twoPi * frequency * i / sampleRate));
        for (int ch = 0; ch < numChannels; ++ch)
            b.setSample (ch, i, v);
    }
    return b;
}

juce::AudioBuffer<float> noise (int numChannels, int length, float amplitude, unsigned seed)
{
    juce::AudioBuffer<float> b (numChannels, length);
    std::mt19937 gen (seed);
    std::uniform_real_distribution<float> dist (-amplitude, amplitude);
    for (int ch = 0; ch < numChannels; ++ch)
        for (int i = 0; i < length; ++i)
            b.setSample (ch, i, dist (gen));
    return b;
}

int peakIndex (const juce::AudioBuffer<float>& buffer, int channel)
{
    int best = 0;
    float bestValue = -1.0f;
    for (int i = 0; i < buffer.getNumSamples(); ++i)
    {
        const auto v = std::abs (buffer.getSample (channel, i));
        if (v > bestValue)
        {
            bestValue = v;
            best = i;
        }
    }
    return best;
}

double rms (const juce::AudioBuffer<float>& buffer, int channel, int start, int length)
{
    double sum = 0.0;
    for (int i = start; i < start + length; ++i)
    {
        const double v = buffer.getSample (channel, i);
        sum += v * v;
    }
    return length > 0 ? std::sqrt (sum / length) : 0.0;
}
} // namespace signals
