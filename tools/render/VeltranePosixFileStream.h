#pragma once

#include <juce_core/juce_core.h>

// An unbuffered output stream on a file descriptor that keeps the system's reason for
// the first failed write, e.g. "No space left on device", which JUCE's FileOutputStream
// loses on a short write. The caller owns it; the writers it is handed to do not.
class VeltranePosixFileStream : public juce::OutputStream
{
public:
    // Takes over a descriptor open for writing; a negative one (and errno) means the open failed.
    explicit VeltranePosixFileStream (int openDescriptor);
    ~VeltranePosixFileStream() override;

    bool openedOk() const noexcept { return fd >= 0; }
    int descriptor() const noexcept { return fd; }
    bool failed() const noexcept { return error.isNotEmpty(); }
    // Why opening or writing failed; empty when all went well.
    const juce::String& errorText() const noexcept { return error; }

    // Closes the file, keeping the reason if closing fails.
    bool close();

    void flush() override {}
    bool setPosition (juce::int64 newPosition) override;
    juce::int64 getPosition() override { return position; }
    bool write (const void* data, size_t numBytes) override;

private:
    void fail();

    int fd = -1;
    juce::int64 position = 0;
    juce::String error;
};
