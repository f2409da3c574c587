#pragma once

#include "processor/VeltraneAudioProcessor.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>
#include <vector>

// Drives a VeltraneAudioProcessor the way a host does: layout, prepareToPlay, then
// host-sized blocks through processBlock.
class ProcessorHarness
{
public:
    ProcessorHarness (double sampleRate = 48000.0, int blockSize = 512, int numChannels = 2);

    VeltraneAudioProcessor& processor() { return *proc; }

    // Sets a parameter in its real units (dB, Hz, %, position, 0/1, choice index).
    void set (const char* id, float realValue);
    float get (const char* id) const;

    // Calls prepareToPlay again (after parameters changed, to snap the smoothers).
    void prepare();

    // Runs the signal through in blocks of blockSize and returns the output.
    juce::AudioBuffer<float> run (const juce::AudioBuffer<float>& input, bool bypassed = false);
    juce::AudioBuffer<float> runInBlocks (const juce::AudioBuffer<float>& input, int blockSize, bool bypassed = false);

    double sampleRate;
    int blockSize;
    int numChannels;

private:
    std::unique_ptr<VeltraneAudioProcessor> proc;
};

namespace signals
{
juce::AudioBuffer<float> impulse (int numChannels, int length, int at = 0, float height = 1.0f);
juce::AudioBuffer<float> sine (int numChannels, int length, double frequency, double sampleRate, float amplitude);
// Deterministic white noise in [-amplitude, amplitude], different per channel.
juce::AudioBuffer<float> noise (int numChannels, int length, float amplitude, unsigned seed = 1);

// Index of the largest |sample| of a channel.
int peakIndex (const juce::AudioBuffer<float>& buffer, int channel);
// RMS of a channel over [start, start + length).
double rms (const juce::AudioBuffer<float>& buffer, int channel, int start, int length);
} // namespace signals
