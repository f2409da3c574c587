#pragma once

#include "VeltranePosixFileStream.h"
#include "VeltraneSampleFormat.h"
#include "VeltraneSampleQuantiser.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <memory>
#include <optional>
#include <vector>

// An audio file written under a temporary name beside its target (see VeltraneTemporaryFiles)
// and moved into place only by commit(). Fixed-point output is dithered (unless switched off)
// and its clipped samples counted. Failures throw VeltraneRenderError naming the cause.
class VeltraneOutputFile
{
public:
    VeltraneOutputFile (const juce::File& target, juce::AudioFormat& format, double sampleRate,
                        int numChannels, VeltraneSampleFormat sampleFormat, bool dither);
    ~VeltraneOutputFile();

    void write (const juce::AudioBuffer<float>& buffer, int start, int numSamples);
    void commit();

    std::int64_t clippedSamples() const noexcept { return quantiser ? quantiser->clippedSamples() : 0; }

private:
    [[noreturn]] void failWriting();

    juce::File target;
    juce::File temp;
    bool isWav = false;
    bool committed = false;
    VeltranePosixFileStream stream;
    std::unique_ptr<juce::AudioFormatWriter> writer;
    std::optional<VeltraneSampleQuantiser> quantiser;
    std::vector<std::vector<int>> fixedPoint;
};
