#include "VeltraneFileChecks.h"
#include "VeltraneRenderError.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
[[noreturn]] void fail (const juce::String& what, const juce::File& file, const juce::String& cause)
{
    throw VeltraneRenderError { what + " '" + file.getFullPathName() + "': " + cause };
}

// stat() follows every link on the way and at the end.
bool statOf (const juce::File& file, struct stat& info)
{
    return ::stat (file.getFullPathName().toRawUTF8(), &info) == 0;
}
} // namespace

namespace VeltraneFileChecks
{
bool sameFile (const juce::File& a, const juce::File& b)
{
    struct stat infoA {}, infoB {};
    const bool existsA = statOf (a, infoA), existsB = statOf (b, infoB);

    if (existsA && existsB)
        return infoA.st_dev == infoB.st_dev && infoA.st_ino == infoB.st_ino;
    if (existsA || existsB)
        return false;
    if (a == b)
        return true;
    if (a.getFileName() != b.getFileName() || a.getParentDirectory() == a || b.getParentDirectory() == b)
        return false;
    return sameFile (a.getParentDirectory(), b.getParentDirectory());
}

juce::File overwrittenInput (const juce::File& file, const std::vector<juce::File>& inputs)
{
    for (const auto& input : inputs)
        if (input != juce::File() && sameFile (file, input))
            return input;
    return {};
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

void checkOutput (const juce::File& output, const std::vector<juce::File>& inputs)
{
    if (const auto input = overwrittenInput (output, inputs); input != juce::File())
        fail ("cannot write output", output,
              input == output ? juce::String ("it would overwrite the input")
                              : "it would overwrite the input '" + input.getFullPathName() + "'");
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

void checkSpace (const juce::File& output, std::optional<juce::int64> bytesNeeded)
{
    const auto folder = output.getParentDirectory();
    const auto free = folder.getBytesFreeOnVolume();

    if (! bytesNeeded.has_value())
        fail ("cannot write output", output, "no space left on device (the output would be larger than any disk)");
    if (free < *bytesNeeded)
        fail ("cannot write output", output,
              "no space left on device (needs " + juce::File::descriptionOfSizeInBytes (*bytesNeeded) + ", "
                  + juce::File::descriptionOfSizeInBytes (free) + " free)");
}

std::optional<juce::int64> checkedMultiplyAdd (juce::int64 a, juce::int64 b, juce::int64 c)
{
    juce::int64 product = 0, sum = 0;
    if (a < 0 || b < 0 || c < 0 || __builtin_mul_overflow (a, b, &product) || __builtin_add_overflow (product, c, &sum))
        return std::nullopt;
    return sum;
}
} // namespace VeltraneFileChecks
