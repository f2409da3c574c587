#pragma once

#include "ToolRun.h"

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include <sndfile.h>

#include <cmath>
#include <vector>

// Audio files written and read back with libsndfile, a reader independent of the tool's.
struct SoundFile
{
    SF_INFO info {};
    juce::AudioBuffer<float> audio;   // samples as floats, full scale 1.0
    std::vector<int> ints;            // interleaved, as integers of the file's width (16/24-bit)

    bool ok() const { return info.frames > 0 || info.channels > 0; }
    int subtype() const { return info.format & SF_FORMAT_SUBMASK; }
    int major() const { return info.format & SF_FORMAT_TYPEMASK; }

    static SoundFile read (const juce::File& file)
    {
        SoundFile f;
        SNDFILE* sf = sf_open (file.getFullPathName().toRawUTF8(), SFM_READ, &f.info);
        if (sf == nullptr)
            return {};

        const auto frames = (int) f.info.frames, channels = f.info.channels;
        std::vector<float> interleaved ((size_t) (frames * channels));
        sf_command (sf, SFC_SET_SCALE_FLOAT_INT_READ, nullptr, SF_FALSE);
        sf_readf_float (sf, interleaved.data(), frames);

        f.audio.setSize (channels, frames);
        for (int i = 0; i < frames; ++i)
            for (int ch = 0; ch < channels; ++ch)
                f.audio.setSample (ch, i, interleaved[(size_t) (i * channels + ch)]);

        // Whole steps of the file's own width, for fixed-point files.
        const int shift = f.subtype() == SF_FORMAT_PCM_16 ? 16 : f.subtype() == SF_FORMAT_PCM_24 ? 8 : 0;
        if (shift > 0)
        {
            f.ints.resize (interleaved.size());
            sf_seek (sf, 0, SEEK_SET);
            sf_readf_int (sf, f.ints.data(), frames);
            for (auto& v : f.ints)
                v >>= shift;
        }

        sf_close (sf);
        return f;
    }

    // format: SF_FORMAT_WAV | SF_FORMAT_FLOAT and so on.
    static bool write (const juce::File& file, int format, const juce::AudioBuffer<float>& audio, int sampleRate = 48000)
    {
        SF_INFO info {};
        info.samplerate = sampleRate;
        info.channels = audio.getNumChannels();
        info.format = format;
        SNDFILE* sf = sf_open (file.getFullPathName().toRawUTF8(), SFM_WRITE, &info);
        if (sf == nullptr)
            return false;

        sf_command (sf, SFC_SET_CLIPPING, nullptr, SF_TRUE);
        std::vector<float> interleaved ((size_t) (audio.getNumSamples() * audio.getNumChannels()));
        for (int i = 0; i < audio.getNumSamples(); ++i)
            for (int ch = 0; ch < audio.getNumChannels(); ++ch)
                interleaved[(size_t) (i * audio.getNumChannels() + ch)] = audio.getSample (ch, i);
        const auto written = sf_writef_float (sf, interleaved.data(), audio.getNumSamples());
        sf_close (sf);
        return written == audio.getNumSamples();
    }
};

// Test signals.
inline juce::AudioBuffer<float> makeSine (int channels, int length, float amplitude, double cyclesPerSample = 997.0 / 48000.0)
{
    juce::AudioBuffer<float> b (channels, length);
    for (int ch = 0; ch < channels; ++ch)
        for (int i = 0; i < length; ++i)
            b.setSample (ch, i, amplitude * (float) std::sin (juce::MathConstants<double>::twoPi * cyclesPerSample * i + ch));
    return b;
}

// Whole steps of a fixed-point width: noise that any 16-bit file stores exactly.
inline juce::AudioBuffer<float> makeSteppedNoise (int channels, int length, int bits)
{
    juce::AudioBuffer<float> b (channels, length);
    juce::Random random (7);
    const double scale = std::ldexp (1.0, bits - 1);
    for (int ch = 0; ch < channels; ++ch)
        for (int i = 0; i < length; ++i)
            b.setSample (ch, i, (float) (std::round ((random.nextDouble() - 0.5) * scale) / scale));
    return b;
}

// The value of a parameter in a state file the tool saved (knob positions, indices, dB).
inline float savedParameter (const juce::File& stateFile, const juce::String& id)
{
    juce::MemoryBlock data;
    if (! stateFile.loadFileAsData (data))
        return std::nanf ("");
    const auto xml = juce::AudioProcessor::getXmlFromBinary (data.getData(), (int) data.getSize());
    if (xml == nullptr)
        return std::nanf ("");
    for (auto* child : xml->getChildIterator())
        if (child->getStringAttribute ("id") == id)
            return (float) child->getDoubleAttribute ("value");
    return std::nanf ("");
}

inline ToolRun render (const juce::StringArray& args)
{
    return ToolRun::start (VELTRANE_RENDER_PATH, args, 300000);
}

// A temp folder holding in.wav: one second of a stereo sine at -6 dBFS, 32-bit float.
class RenderInputTest : public ToolTempFolderTest
{
protected:
    void SetUp() override
    {
        ToolTempFolderTest::SetUp();
        input = dir.getChildFile ("in.wav");
        ASSERT_TRUE (SoundFile::write (input, SF_FORMAT_WAV | SF_FORMAT_FLOAT, makeSine (2, 48000, 0.5f)));
    }

    juce::File input;
};
