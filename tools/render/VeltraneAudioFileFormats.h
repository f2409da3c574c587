#pragma once

#include "VeltraneSampleFormat.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <memory>
#include <vector>

// The audio file formats the render tool reads and writes: WAV, AIFF and FLAC. The
// output format follows the output file's extension.
class VeltraneAudioFileFormats
{
public:
    VeltraneAudioFileFormats();

    // The format that writes files with this name's extension, or nullptr.
    juce::AudioFormat* findWriterFormat (const juce::File& file) const;

    // ".wav, .wave, .aif, .aiff, .flac"
    static juce::String writableExtensionsText();
    static bool isWritable (const juce::File& file);

    // The sample formats a writer format can store, best first.
    static std::vector<VeltraneSampleFormat> sampleFormatsOf (const juce::AudioFormat& format);

    // What to write when no --bits is given: the input's sample format when the output
    // format can keep it, else the nearest one it can (float becomes 24-bit).
    static VeltraneSampleFormat defaultSampleFormat (const juce::AudioFormat& format,
                                                     std::optional<VeltraneSampleFormat> input);

    // A writer for a sample format the format can store (see sampleFormatsOf), or nullptr.
    // The writer deletes the stream it was given only when it was created.
    static std::unique_ptr<juce::AudioFormatWriter> createWriter (juce::AudioFormat& format, juce::OutputStream* stream,
                                                                  double sampleRate, int numChannels,
                                                                  VeltraneSampleFormat sampleFormat);

    // Opens a reader; nullptr when no format recognises the data.
    std::unique_ptr<juce::AudioFormatReader> createReader (const juce::File& file);

private:
    juce::AudioFormatManager manager;
};
