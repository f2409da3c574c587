#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

// An input's header checked against the file's real size before any audio is read. JUCE's
// readers trust the header: a 444-byte WAV whose data chunk claims 4 GiB renders 4 GiB of
// silence, an RF64 file can claim petabytes, and a cut-off AIFF header gives a sample rate
// read from beyond the end of the file. Each check throws VeltraneRenderError naming the
// input and the fault.
namespace VeltraneAudioHeaderCheck
{
// Where the audio of a WAV, RF64, AIFF or FLAC file starts; other files pass unchecked.
struct Layout
{
    enum class Kind { unknown, pcm, flac } kind = Kind::unknown;
    juce::int64 fileBytes = 0;
    juce::int64 audioStart = 0;     // pcm: the first sample frame; flac: the first frame
};

// Walks the chunks (WAV, RF64, AIFF) or metadata blocks (FLAC) before a reader is made: a
// header or chunk cut short by the end of the file, or audio claimed beyond it, is refused.
Layout checkFile (const juce::File& input);

// What the reader made of the header: the sample rate, channel count and sample width must
// be sane, and the length it promises must fit in the file (for FLAC, in the most samples
// any FLAC encoder can put in that many bytes).
void checkReader (const juce::File& input, const Layout& layout, const juce::AudioFormatReader& reader);
} // namespace VeltraneAudioHeaderCheck
