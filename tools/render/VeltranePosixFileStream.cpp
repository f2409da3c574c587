#include "VeltranePosixFileStream.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

VeltranePosixFileStream::VeltranePosixFileStream (int openDescriptor) : fd (openDescriptor)
{
    if (fd < 0)
        fail();
}

VeltranePosixFileStream::~VeltranePosixFileStream()
{
    close();
}

void VeltranePosixFileStream::fail()
{
    if (error.isEmpty())
        error = std::strerror (errno);
}

bool VeltranePosixFileStream::close()
{
    if (fd >= 0 && ::close (fd) != 0)
        fail();
    fd = -1;
    return ! failed();
}

bool VeltranePosixFileStream::setPosition (juce::int64 newPosition)
{
    if (fd < 0 || failed())
        return false;
    if (::lseek (fd, (off_t) newPosition, SEEK_SET) < 0)
    {
        fail();
        return false;
    }
    position = newPosition;
    return true;
}

bool VeltranePosixFileStream::write (const void* data, size_t numBytes)
{
    if (fd < 0 || failed())
        return false;

    auto* bytes = static_cast<const char*> (data);

    while (numBytes > 0)
    {
        const auto n = ::write (fd, bytes, numBytes);

        if (n < 0)
        {
            if (errno == EINTR)
                continue;
            fail();
            return false;
        }

        bytes += n;
        numBytes -= (size_t) n;
        position += n;
    }

    return true;
}
