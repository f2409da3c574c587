#include "VeltraneAudioHeaderCheck.h"
#include "VeltraneRenderError.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace VeltraneAudioHeaderCheck
{
namespace
{
// The most samples per byte of FLAC: a frame of 65535 samples whose channels are each one
// constant value needs at least 10 bytes (header, one subframe byte, CRC).
constexpr juce::int64 flacSamplesPerByte = 65535 / 10 + 1;

[[noreturn]] void refuse (const juce::File& input, const juce::String& cause)
{
    throw VeltraneRenderError { "cannot read input '" + input.getFullPathName() + "': " + cause };
}

[[noreturn]] void truncated (const juce::File& input, const char* what)
{
    refuse (input, juce::String ("its header is truncated (") + what + " cut off by the end of the file)");
}

std::uint32_t little32 (const std::uint8_t* p) { return (std::uint32_t) p[0] | (std::uint32_t) p[1] << 8 | (std::uint32_t) p[2] << 16 | (std::uint32_t) p[3] << 24; }
std::uint32_t big32 (const std::uint8_t* p) { return (std::uint32_t) p[3] | (std::uint32_t) p[2] << 8 | (std::uint32_t) p[1] << 16 | (std::uint32_t) p[0] << 24; }
std::uint64_t little64 (const std::uint8_t* p) { return (std::uint64_t) little32 (p) | (std::uint64_t) little32 (p + 4) << 32; }

class HeaderFile
{
public:
    explicit HeaderFile (const juce::File& f) : file (f)
    {
        fd = ::open (f.getFullPathName().toRawUTF8(), O_RDONLY | O_CLOEXEC);
        struct stat info {};
        if (fd >= 0 && ::fstat (fd, &info) == 0)
            size = (std::uint64_t) info.st_size;
    }
    ~HeaderFile() { if (fd >= 0) ::close (fd); }

    // n bytes at offset, or false when the file ends first.
    bool read (std::uint64_t offset, void* dest, std::size_t n) const
    {
        return fd >= 0 && offset <= size && n <= size - offset
               && ::pread (fd, dest, n, (off_t) offset) == (ssize_t) n;
    }

    const juce::File& file;
    std::uint64_t size = 0;

private:
    int fd = -1;
};

std::string_view idOf (const std::uint8_t* p)
{
    return { reinterpret_cast<const char*> (p), 4 };
}

juce::String bytesText (std::uint64_t n)
{
    return juce::String ((juce::int64) std::min<std::uint64_t> (n, (std::uint64_t) INT64_MAX)) + " bytes";
}

[[noreturn]] void claimsTooMuch (const juce::File& input, std::uint64_t claimed, std::uint64_t held)
{
    refuse (input, "its header claims " + bytesText (claimed) + " of audio but the file holds " + bytesText (held));
}

// Visits the chunks from offset to end in order (chunks start at even positions in both RIFF
// and FORM files): visit (id, start, length) returns how many bytes the chunk's content takes
// (its length, or an RF64 data chunk's real size). A chunk header cut off by the end of the
// file is refused unless `enough` says that everything needed was found before it.
template <typename Visit, typename Enough>
void forEachChunk (const HeaderFile& f, std::uint64_t offset, std::uint64_t end, bool bigEndian, Visit&& visit,
                   Enough&& enough)
{
    while (offset < end)
    {
        std::array<std::uint8_t, 8> header {};
        if (! f.read (offset, header.data(), header.size()))
        {
            if (enough())
                return; // a few stray bytes after the last chunk
            truncated (f.file, "a chunk header");
        }

        const std::uint64_t length = bigEndian ? big32 (header.data() + 4) : little32 (header.data() + 4);
        const auto start = offset + 8;
        const auto size = visit (idOf (header.data()), start, length);
        offset = start + size + (size & 1);
    }
}

void requireChunk (const HeaderFile& f, bool found, const char* what)
{
    if (! found)
        truncated (f.file, what);
}

// RIFF (little-endian sizes) and RF64, whose data size is in the ds64 chunk that must come first.
Layout walkWav (const HeaderFile& f, bool rf64, std::uint64_t riffSize)
{
    std::array<std::uint8_t, 28> ds64 {};
    std::uint64_t offset = 12, dataSize64 = 0;

    if (rf64)
    {
        std::array<std::uint8_t, 8> header {};
        if (! f.read (offset, header.data(), 8) || ! f.read (offset + 8, ds64.data(), ds64.size()))
            truncated (f.file, "the ds64 chunk");
        if (idOf (header.data()) != "ds64")
            refuse (f.file, "an RF64 file without its ds64 chunk");
        riffSize = little64 (ds64.data());
        dataSize64 = little64 (ds64.data() + 8);
        const auto length = little32 (header.data() + 4);
        offset += 8 + (std::uint64_t) length + (length & 1);
    }

    Layout layout { Layout::Kind::pcm, (juce::int64) f.size, 0 };
    bool format = false, data = false;
    // Chunks are read up to the end the RIFF size gives, as JUCE's reader does (whatever
    // follows, an ID3 tag say, is not ours to judge).
    const auto end = std::min (f.size, riffSize > UINT64_MAX - 8 ? UINT64_MAX : riffSize + 8);

    forEachChunk (f, offset, end, false, [&] (std::string_view id, std::uint64_t start, std::uint64_t length)
    {
        const auto held = f.size - start;
        if (id == "data")
        {
            const auto claimed = rf64 && length == 0xffffffffu ? dataSize64 : length;
            if (claimed > held)
                claimsTooMuch (f.file, claimed, held);
            layout.audioStart = (juce::int64) start;
            data = true;
            return claimed;
        }

        if (length > held)
            truncated (f.file, ("the '" + std::string (id) + "' chunk").c_str());
        if (id == "fmt ")
        {
            requireChunk (f, length >= 16, "the 'fmt ' chunk");
            format = true;
        }
        return length;
    }, [&] { return data && format; });

    requireChunk (f, format, "the 'fmt ' chunk");
    requireChunk (f, data, "the 'data' chunk");
    return layout;
}

// FORM (big-endian sizes), AIFF or AIFC.
Layout walkAiff (const HeaderFile& f, std::uint64_t formSize)
{
    Layout layout { Layout::Kind::pcm, (juce::int64) f.size, 0 };
    bool common = false, sound = false;

    forEachChunk (f, 12, std::min (f.size, formSize + 8), true, [&] (std::string_view id, std::uint64_t start, std::uint64_t length)
    {
        const auto held = f.size - start;
        if (length > held)
        {
            if (id != "SSND")
                truncated (f.file, ("the '" + std::string (id) + "' chunk").c_str());
            // The chunk starts with its data offset and block size.
            claimsTooMuch (f.file, length >= 8 ? length - 8 : 0, held >= 8 ? held - 8 : 0);
        }

        if (id == "COMM")
        {
            requireChunk (f, length >= 18, "the 'COMM' chunk");
            common = true;
        }
        else if (id == "SSND")
        {
            std::array<std::uint8_t, 4> dataOffset {};
            requireChunk (f, length >= 8 && f.read (start, dataOffset.data(), 4), "the 'SSND' chunk");
            layout.audioStart = (juce::int64) (start + 8 + big32 (dataOffset.data()));
            sound = true;
        }
        return length;
    }, [&] { return common && sound; });

    requireChunk (f, common, "the 'COMM' chunk");
    requireChunk (f, sound, "the 'SSND' chunk");
    return layout;
}

// "fLaC", then metadata blocks (a 4-byte header with a 24-bit length each), STREAMINFO first.
Layout walkFlac (const HeaderFile& f, std::uint64_t offset)
{
    std::uint64_t totalSamples = 0;
    for (bool first = true;; first = false)
    {
        std::array<std::uint8_t, 4> header {};
        if (! f.read (offset, header.data(), 4))
            truncated (f.file, "a metadata block header");

        const std::uint64_t length = (std::uint64_t) header[1] << 16 | (std::uint64_t) header[2] << 8 | header[3];
        if (first && ((header[0] & 0x7f) != 0 || length < 34))
            refuse (f.file, "a FLAC file without its STREAMINFO block");
        if (length > f.size - offset - 4)
            truncated (f.file, "a metadata block");

        if (first)
        {
            std::array<std::uint8_t, 18> info {};
            if (! f.read (offset + 4, info.data(), info.size()))
                truncated (f.file, "a metadata block");
            totalSamples = (std::uint64_t) (info[13] & 0x0f) << 32 | big32 (info.data() + 14);
        }

        offset += 4 + length;
        if ((header[0] & 0x80) == 0)
            continue;

        const auto held = f.size - offset;
        if (totalSamples / (std::uint64_t) flacSamplesPerByte > held)
            refuse (f.file, "its header claims " + juce::String ((juce::int64) totalSamples) + " samples but the file holds only "
                                + bytesText (held) + " of FLAC frames");
        return { Layout::Kind::flac, (juce::int64) f.size, (juce::int64) offset };
    }
}
} // namespace

Layout checkFile (const juce::File& input)
{
    const HeaderFile f (input);
    std::array<std::uint8_t, 12> start {};
    if (! f.read (0, start.data(), 4))
        return {};

    auto magic = idOf (start.data());

    // An ID3v2 tag may come before a FLAC stream: 10 bytes and a 28-bit size.
    std::uint64_t id3 = 0;
    if (magic.substr (0, 3) == "ID3" && f.read (0, start.data(), 10))
    {
        id3 = 10 + ((std::uint64_t) (start[6] & 0x7f) << 21 | (std::uint64_t) (start[7] & 0x7f) << 14
                    | (std::uint64_t) (start[8] & 0x7f) << 7 | (std::uint64_t) (start[9] & 0x7f));
        if (! f.read (id3, start.data(), 4))
            return {};
        magic = idOf (start.data());
        if (magic != "fLaC")
            return {};
    }

    if (magic == "fLaC")
        return walkFlac (f, id3 + 4);

    const bool riff = magic == "RIFF", rf64 = magic == "RF64", form = magic == "FORM";
    if (! (riff || rf64 || form))
        return {};
    if (! f.read (0, start.data(), 12))
        truncated (input, "the file header");

    const auto type = idOf (start.data() + 8);
    if ((riff || rf64) && type == "WAVE")
        return walkWav (f, rf64, little32 (start.data() + 4));
    if (form && (type == "AIFF" || type == "AIFC"))
        return walkAiff (f, big32 (start.data() + 4));
    return {};
}

void checkReader (const juce::File& input, const Layout& layout, const juce::AudioFormatReader& reader)
{
    const auto name = input.getFullPathName();

    if (reader.numChannels < 1 || reader.numChannels > 2)
        throw VeltraneRenderError { "cannot render '" + name + "': " + juce::String ((int) reader.numChannels)
                                    + " channels (mono or stereo only)" };

    const auto rate = reader.sampleRate;
    if (! (rate >= 8000.0 && rate <= 768000.0))
        throw VeltraneRenderError { "cannot render '" + name + "': unsupported sample rate"
                                    + (rate > 0.0 && rate < 1.0e15 ? " (" + juce::String ((juce::int64) rate) + " Hz)"
                                                                   : juce::String()) };

    const auto bits = reader.bitsPerSample;
    if (bits != 8 && bits != 16 && bits != 24 && bits != 32)
        refuse (input, "its header gives " + juce::String ((int) bits) + " bits per sample");

    if (reader.lengthInSamples < 0)
        refuse (input, "its header gives a negative length");

    const auto held = layout.fileBytes - std::min (layout.fileBytes, layout.audioStart);
    if (layout.kind == Layout::Kind::pcm)
    {
        // The reader's own reading of the header, in bytes, against what follows the audio's start.
        const auto frameBytes = (juce::int64) reader.numChannels * (bits / 8);
        if (reader.lengthInSamples > held / frameBytes)
            claimsTooMuch (input, (std::uint64_t) reader.lengthInSamples * (std::uint64_t) frameBytes, (std::uint64_t) held);
    }
    else if (layout.kind == Layout::Kind::flac)
    {
        if (reader.lengthInSamples / flacSamplesPerByte > held)
            refuse (input, "its header claims " + juce::String (reader.lengthInSamples) + " samples but the file holds only "
                               + bytesText ((std::uint64_t) held) + " of FLAC frames");
    }
}
} // namespace VeltraneAudioHeaderCheck
