#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

// Writes 32-bit integer PCM WAV files, which JUCE's WAV writer (32 bits means float there)
// does not. Takes 32-bit ints as JUCE's writers do; the header's sizes are written when it
// is deleted. Files stop short of the 4 GiB RIFF limit: a write beyond it fails.
class VeltraneWavInt32Writer : public juce::AudioFormatWriter
{
public:
    VeltraneWavInt32Writer (juce::OutputStream* destination, double sampleRate, unsigned int numChannels);
    ~VeltraneWavInt32Writer() override;

    bool write (const int** samples, int numSamples) override;

private:
    bool writeHeader();

    juce::uint64 dataBytes = 0;
    juce::MemoryBlock interleaved;
};
