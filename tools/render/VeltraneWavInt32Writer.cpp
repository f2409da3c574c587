#include "VeltraneWavInt32Writer.h"

namespace
{
constexpr juce::uint64 headerBytes = 44;
constexpr juce::uint64 riffLimit = 0xffffffffull - headerBytes;
constexpr int bytesPerSample = 4;
} // namespace

VeltraneWavInt32Writer::VeltraneWavInt32Writer (juce::OutputStream* destination, double rate, unsigned int channels)
    : AudioFormatWriter (destination, "WAV file", rate, channels, 32)
{
    writeHeader();
}

VeltraneWavInt32Writer::~VeltraneWavInt32Writer()
{
    if (output != nullptr && output->setPosition (0))
        writeHeader();
}

bool VeltraneWavInt32Writer::writeHeader()
{
    const auto blockAlign = (juce::uint16) (numChannels * bytesPerSample);
    auto& out = *output;

    return out.write ("RIFF", 4) && out.writeInt ((int) (juce::uint32) (headerBytes - 8 + dataBytes))
        && out.write ("WAVE", 4) && out.write ("fmt ", 4) && out.writeInt (16)
        && out.writeShort (1) // integer PCM
        && out.writeShort ((short) numChannels) && out.writeInt ((int) sampleRate)
        && out.writeInt ((int) ((juce::uint32) sampleRate * blockAlign)) && out.writeShort ((short) blockAlign)
        && out.writeShort (32) && out.write ("data", 4) && out.writeInt ((int) (juce::uint32) dataBytes);
}

bool VeltraneWavInt32Writer::write (const int** samples, int numSamples)
{
    const auto bytes = (juce::uint64) numSamples * numChannels * bytesPerSample;
    if (numSamples <= 0)
        return true;
    if (dataBytes + bytes > riffLimit)
        return false;

    interleaved.ensureSize ((size_t) bytes);
    auto* dest = static_cast<char*> (interleaved.getData());

    bool channelsLeft = true;
    for (unsigned int ch = 0; ch < numChannels; ++ch)
    {
        channelsLeft = channelsLeft && samples[ch] != nullptr;
        for (int i = 0; i < numSamples; ++i)
        {
            const auto v = (juce::uint32) (channelsLeft ? samples[ch][i] : 0);
            auto* p = dest + ((size_t) i * numChannels + ch) * bytesPerSample;
            p[0] = (char) (v & 0xff);
            p[1] = (char) ((v >> 8) & 0xff);
            p[2] = (char) ((v >> 16) & 0xff);
            p[3] = (char) ((v >> 24) & 0xff);
        }
    }

    if (! output->write (dest, (size_t) bytes))
        return false;
    dataBytes += bytes;
    return true;
}
