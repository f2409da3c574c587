#pragma once

#include "RealtimeGuard.h"
#include "processor/VeltraneAudioProcessor.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>
#include <random>

// Plays host to one processor: layouts, prepareToPlay, parameter changes between blocks
// and blocks of noise of any length, each processed under a RealtimeGuard. Keeps the
// largest output magnitude and whether any output sample was not finite.
class HostDriver
{
public:
    explicit HostDriver (int numChannels = 2, double sampleRate = 48000.0, int blockSize = 512);

    VeltraneAudioProcessor& processor() { return *proc; }

    void setLayout (int numChannels);
    void prepare (double sampleRate, int blockSize);

    // A parameter by its normalised value 0..1, as a host's automation sets it.
    void setNormalised (const char* id, float value);

    // One block of noise at the given peak amplitude through processBlock (or
    // processBlockBypassed); returns what the block did on this thread.
    RealtimeCounts block (int numSamples, bool hostBypassed = false, float amplitude = 0.5f);

    // Blocks summed, and the output watch.
    RealtimeCounts total;
    float largestOutput = 0.0f;
    bool nonFiniteOutput = false;
    int numChannels;

private:
    std::unique_ptr<VeltraneAudioProcessor> proc;
    juce::AudioBuffer<float> buffer;
    juce::MidiBuffer midi;
    std::mt19937 random { 7 };
};
