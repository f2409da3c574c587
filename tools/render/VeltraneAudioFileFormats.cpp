#include "VeltraneAudioFileFormats.h"
#include "VeltraneFlacFormat.h"
#include "VeltraneWavInt32Writer.h"

#include <algorithm>

namespace
{
struct Writable
{
    const char* extension;
    const char* formatName;
};

// The extensions we write, and the format each selects (matched against JUCE's names).
constexpr Writable writable[] {
    { ".wav", "WAV file" },
    { ".wave", "WAV file" },
    { ".aif", "AIFF file" },
    { ".aiff", "AIFF file" },
    { ".flac", "FLAC file" },
};

const Writable* writableFor (const juce::File& file)
{
    const auto ext = file.getFileExtension().toLowerCase();
    for (const auto& w : writable)
        if (ext == w.extension)
            return &w;
    return nullptr;
}
} // namespace

VeltraneAudioFileFormats::VeltraneAudioFileFormats()
{
    manager.registerFormat (new juce::WavAudioFormat(), true);
    manager.registerFormat (new juce::AiffAudioFormat(), false);
    manager.registerFormat (makeVeltraneFlacFormat().release(), false);
}

juce::AudioFormat* VeltraneAudioFileFormats::findWriterFormat (const juce::File& file) const
{
    const auto* w = writableFor (file);
    if (w == nullptr)
        return nullptr;

    for (auto* format : manager)
        if (format->getFormatName() == w->formatName)
            return format;
    return nullptr;
}

juce::String VeltraneAudioFileFormats::writableExtensionsText()
{
    juce::StringArray names;
    for (const auto& w : writable)
        names.add (w.extension);
    return names.joinIntoString (", ");
}

bool VeltraneAudioFileFormats::isWritable (const juce::File& file)
{
    return writableFor (file) != nullptr;
}

std::vector<VeltraneSampleFormat> VeltraneAudioFileFormats::sampleFormatsOf (const juce::AudioFormat& format)
{
    // JUCE's WAV writer stores 32 bits as float (our own writer adds 32-bit integers);
    // its AIFF and FLAC writers have no 32-bit mode.
    std::vector<VeltraneSampleFormat> formats;
    auto& f = const_cast<juce::AudioFormat&> (format);
    const auto depths = f.getPossibleBitDepths();

    if (depths.contains (32))
        formats.push_back (VeltraneSampleFormat::float32());
    if (dynamic_cast<juce::WavAudioFormat*> (&f) != nullptr)
        formats.push_back (VeltraneSampleFormat::int32());
    if (depths.contains (24))
        formats.push_back (VeltraneSampleFormat::int24());
    if (depths.contains (16))
        formats.push_back (VeltraneSampleFormat::int16());
    return formats;
}

VeltraneSampleFormat VeltraneAudioFileFormats::defaultSampleFormat (const juce::AudioFormat& format,
                                                                    std::optional<VeltraneSampleFormat> input)
{
    const auto available = sampleFormatsOf (format);
    const auto wanted = input.value_or (VeltraneSampleFormat::float32());

    if (std::find (available.begin(), available.end(), wanted) != available.end())
        return wanted;

    // Integer inputs of other widths: the narrowest fixed point that holds them.
    if (! wanted.isFloat)
        for (auto it = available.rbegin(); it != available.rend(); ++it)
            if (! it->isFloat && it->bits >= wanted.bits)
                return *it;

    // Float or 32-bit integer: float where the format has it, else the widest fixed point.
    return available.front();
}

std::unique_ptr<juce::AudioFormatWriter> VeltraneAudioFileFormats::createWriter (juce::AudioFormat& format,
                                                                                juce::OutputStream* stream,
                                                                                double sampleRate, int numChannels,
                                                                                VeltraneSampleFormat sampleFormat)
{
    if (sampleFormat == VeltraneSampleFormat::int32())
        return dynamic_cast<juce::WavAudioFormat*> (&format) != nullptr
                   ? std::make_unique<VeltraneWavInt32Writer> (stream, sampleRate, (unsigned int) numChannels)
                   : nullptr;

    return std::unique_ptr<juce::AudioFormatWriter> (
        format.createWriterFor (stream, sampleRate, (unsigned int) numChannels, sampleFormat.bits, {}, 0));
}

std::unique_ptr<juce::AudioFormatReader> VeltraneAudioFileFormats::createReader (const juce::File& file)
{
    return std::unique_ptr<juce::AudioFormatReader> (manager.createReaderFor (file));
}
