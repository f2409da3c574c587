#include "VeltraneOutputFile.h"
#include "VeltraneAudioFileFormats.h"
#include "VeltraneRenderError.h"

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
    : target (targetFile), temp (targetFile), stream (temp.getFile())
{
    if (! stream.openedOk())
        throw VeltraneRenderError { "cannot write output '" + target.getFullPathName() + "': " + stream.errorText() };

    auto borrowed = std::make_unique<BorrowedStream> (stream);
    writer = VeltraneAudioFileFormats::createWriter (format, borrowed.get(), sampleRate, numChannels, sampleFormat);
    if (writer == nullptr)
        throw VeltraneRenderError { "cannot write output '" + target.getFullPathName() + "': " + format.getFormatName()
                                    + " cannot store " + juce::String (numChannels) + " channels of "
                                    + sampleFormat.describe() + " at " + juce::String (sampleRate) + " Hz" };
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
    // Not committed: drop the writer; the temporary file is deleted with `temp`.
    writer.reset();
    stream.close();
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
    if (! stream.close())
        failWriting();

    if (! temp.overwriteTargetFileWithTemporary())
        throw VeltraneRenderError { "cannot move the output into place at '" + target.getFullPathName() + "'" };
}
