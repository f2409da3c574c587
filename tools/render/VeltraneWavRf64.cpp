#include "VeltraneWavRf64.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace VeltraneWavRf64
{
namespace
{
constexpr std::uint64_t largestRiffSize = 0xffffffffu;

std::uint32_t little32 (const std::uint8_t* p)
{
    return (std::uint32_t) p[0] | (std::uint32_t) p[1] << 8 | (std::uint32_t) p[2] << 16 | (std::uint32_t) p[3] << 24;
}

void putLittle (std::uint8_t* p, std::uint64_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        p[i] = (std::uint8_t) (v >> (8 * i));
}

bool readAt (int fd, std::uint64_t offset, void* dest, std::size_t n)
{
    return ::pread (fd, dest, n, (off_t) offset) == (ssize_t) n;
}

bool writeAt (int fd, std::uint64_t offset, const void* src, std::size_t n)
{
    return ::pwrite (fd, src, n, (off_t) offset) == (ssize_t) n;
}

// The position of the data chunk's header, walking the chunks after the JUNK chunk.
bool findDataChunk (int fd, std::uint64_t from, std::uint64_t fileSize, std::uint64_t& position)
{
    for (std::uint64_t offset = from; offset + 8 <= fileSize;)
    {
        std::array<std::uint8_t, 8> header {};
        if (! readAt (fd, offset, header.data(), header.size()))
            return false;
        if (std::memcmp (header.data(), "data", 4) == 0)
        {
            position = offset;
            return true;
        }
        const auto length = little32 (header.data() + 4);
        offset += 8 + (std::uint64_t) length + (length & 1);
    }
    return false;
}
} // namespace

bool fixOversizedRiff (int fd)
{
    struct stat info {};
    if (::fstat (fd, &info) != 0)
        return false;
    const auto fileSize = (std::uint64_t) info.st_size;
    if (fileSize < 8 || fileSize - 8 <= largestRiffSize)
        return true;

    // "RIFF" size "WAVE" "JUNK" length: the form JUCE writes, with room for a ds64 chunk.
    std::array<std::uint8_t, 20> start {};
    if (! readAt (fd, 0, start.data(), start.size()))
        return false;
    if (std::memcmp (start.data(), "RF64", 4) == 0)
        return true;
    const auto junkLength = little32 (start.data() + 16);
    if (std::memcmp (start.data(), "RIFF", 4) != 0 || std::memcmp (start.data() + 8, "WAVEJUNK", 8) != 0
        || junkLength < 28 || (junkLength != 28 && junkLength < 36))
        return false;

    std::uint64_t dataHeader = 0;
    if (! findDataChunk (fd, 12 + 8 + (std::uint64_t) junkLength, fileSize, dataHeader))
        return false;
    // Below 4 GiB of audio JUCE writes the data chunk's own size correctly.
    std::array<std::uint8_t, 4> dataLength {};
    if (! readAt (fd, dataHeader + 4, dataLength.data(), dataLength.size()))
        return false;
    const std::uint64_t dataSize = little32 (dataLength.data());

    // The JUNK chunk becomes ds64 (RIFF size, data size, sample count left 0 as JUCE
    // leaves it, no table) and, when it was larger, a smaller JUNK chunk after it.
    std::array<std::uint8_t, 8 + 28 + 8> ds64 {};
    std::memcpy (ds64.data(), "ds64", 4);
    putLittle (ds64.data() + 4, 28, 4);
    putLittle (ds64.data() + 8, fileSize - 8, 8);
    putLittle (ds64.data() + 16, dataSize, 8);
    std::memcpy (ds64.data() + 36, "JUNK", 4);
    putLittle (ds64.data() + 40, junkLength - 36, 4);
    const std::size_t ds64Bytes = junkLength == 28 ? 36 : 44;

    const std::array<std::uint8_t, 4> unknownSize { 0xff, 0xff, 0xff, 0xff };
    return writeAt (fd, 12, ds64.data(), ds64Bytes) && writeAt (fd, dataHeader + 4, unknownSize.data(), 4)
           && writeAt (fd, 0, "RF64", 4) && writeAt (fd, 4, unknownSize.data(), 4);
}
} // namespace VeltraneWavRf64
