#include "VeltraneOutputFile.h"
#include "VeltraneAudioFileFormats.h"
#include "VeltraneRenderError.h"
#include "VeltraneTemporaryFiles.h"
#include "VeltraneWavRf64.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace
{
// Lets a JUCE writer use a stream it must not delete.
class BorrowedStream : public juce::OutputStream
{
public:
    explicit BorrowedStream (juce::OutputStream& s) : inner (s) {}
    void flush() override { inner.flush(); }
    bool setPosition (juce::int64 p) override { return inner.setPosition (p); }
    juce::int64 getPosition() override { return inner.getPosition(); }
    bool write (const void* data, size_t n) override { return inner.write (data, n); }

private:
    juce::OutputStream& inner;
};
} // namespace

VeltraneOutputFile::VeltraneOutputFile (const juce::File& targetFile, juce::AudioFormat& format, double sampleRate,
                                        int numChannels, VeltraneSampleFormat sampleFormat, bool dither)
    : target (targetFile),
      temp (VeltraneTemporaryFiles::nameBeside (targetFile)),
      isWav (dynamic_cast<juce::WavAudioFormat*> (&format) != nullptr),
      stream (VeltraneTemporaryFiles::create (temp))
{
    if (! stream.openedOk())
        throw VeltraneRenderError { "cannot write output '" + target.getFullPathName() + "': " + stream.errorText() };

    auto borrowed = std::make_unique<BorrowedStream> (stream);
    writer = VeltraneAudioFileFormats::createWriter (format, borrowed.get(), sampleRate, numChannels, sampleFormat);
    if (writer == nullptr)
    {
        stream.close();
        VeltraneTemporaryFiles::remove (temp);
        throw VeltraneRenderError { "cannot write output '" + target.getFullPathName() + "': " + format.getFormatName()
                                    + " cannot store " + juce::String (numChannels) + " channels of "
                                    + sampleFormat.describe() + " at " + juce::String (sampleRate) + " Hz" };
    }
    borrowed.release(); // the writer deletes the wrapper, never the file stream

    if (! sampleFormat.isFloat)
    {
        // Below the float input's own resolution 32 bits need no dither.
        quantiser.emplace (sampleFormat.bits, dither && sampleFormat.bits < 32);
        fixedPoint.resize ((size_t) numChannels);
    }
}

VeltraneOutputFile::~VeltraneOutputFile()
{
    if (committed)
        return;
    // Not committed: drop the writer and the temporary file.
    writer.reset();
    stream.close();
    VeltraneTemporaryFiles::remove (temp);
}

void VeltraneOutputFile::failWriting()
{
    const auto reason = stream.failed() ? stream.errorText() : juce::String ("the writer failed");
    throw VeltraneRenderError { "cannot write output '" + target.getFullPathName() + "': " + reason };
}

void VeltraneOutputFile::write (const juce::AudioBuffer<float>& buffer, int start, int numSamples)
{
    if (numSamples <= 0)
        return;

    bool ok = false;

    if (! quantiser.has_value())
    {
        ok = writer->writeFromAudioSampleBuffer (buffer, start, numSamples);
    }
    else
    {
        std::vector<const int*> channels;
        for (size_t ch = 0; ch < fixedPoint.size(); ++ch)
        {
            auto& data = fixedPoint[ch];
            data.resize ((size_t) numSamples);
            quantiser->convert (buffer.getReadPointer ((int) ch, start), data.data(), numSamples);
            channels.push_back (data.data());
        }
        channels.push_back (nullptr);
        ok = writer->write (channels.data(), numSamples);
    }

    if (! ok || stream.failed())
        failWriting();
}

void VeltraneOutputFile::commit()
{
    writer.reset(); // writes the final header
    if (stream.failed())
        failWriting();
    if (isWav && ! VeltraneWavRf64::fixOversizedRiff (stream.descriptor()))
        throw VeltraneRenderError { "cannot write output '" + target.getFullPathName()
                                    + "': its size does not fit a WAV header" };
    if (! stream.close())
        failWriting();

    // rename() replaces the target in one step.
    if (std::rename (temp.getFullPathName().toRawUTF8(), target.getFullPathName().toRawUTF8()) != 0)
        throw VeltraneRenderError { "cannot move the output into place at '" + target.getFullPathName() + "': "
                                    + juce::String (std::strerror (errno)) };
    VeltraneTemporaryFiles::forget (temp);
    committed = true;
}
