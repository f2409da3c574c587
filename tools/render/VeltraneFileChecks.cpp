#include "VeltraneFileChecks.h"
#include "VeltraneRenderError.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace
{
[[noreturn]] void fail (const juce::String& what, const juce::File& file, const juce::String& cause)
{
    throw VeltraneRenderError { what + " '" + file.getFullPathName() + "': " + cause };
}
} // namespace

namespace VeltraneFileChecks
{
bool sameFile (const juce::File& a, const juce::File& b)
{
    if (a == b)
        return true;
    return a.existsAsFile() && b.existsAsFile() && a.getLinkedTarget() == b.getLinkedTarget();
}

void checkInput (const juce::File& input)
{
    if (input.isDirectory())
        fail ("cannot read input", input, "it is a folder, not a file");
    if (! input.exists())
        fail ("cannot read input", input, "no such file");

    const int fd = ::open (input.getFullPathName().toRawUTF8(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        fail ("cannot read input", input, std::strerror (errno));
    ::close (fd);
}

void checkOutput (const juce::File& output, const juce::File& input)
{
    if (input != juce::File() && sameFile (input, output))
        fail ("cannot write output", output, "it would overwrite the input");
    if (output.isDirectory())
        fail ("cannot write output", output, "it is a folder, not a file");

    const auto folder = output.getParentDirectory();
    if (! folder.exists())
        fail ("cannot write output", output, "no such folder '" + folder.getFullPathName() + "'");
    if (! folder.isDirectory())
        fail ("cannot write output", output, "'" + folder.getFullPathName() + "' is not a folder");
    if (::access (folder.getFullPathName().toRawUTF8(), W_OK | X_OK) != 0)
        fail ("cannot write output", output, std::strerror (errno));
}

void checkSpace (const juce::File& output, juce::int64 bytesNeeded)
{
    const auto folder = output.getParentDirectory();
    const auto free = folder.getBytesFreeOnVolume();

    if (free < bytesNeeded)
        fail ("cannot write output", output,
              "no space left on device (needs " + juce::File::descriptionOfSizeInBytes (bytesNeeded) + ", "
                  + juce::File::descriptionOfSizeInBytes (free) + " free)");
}
} // namespace VeltraneFileChecks
