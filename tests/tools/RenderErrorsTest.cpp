#include "RenderFiles.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace
{
class RenderErrors : public RenderInputTest
{
protected:
    // Permission checks do not apply to root: run the tool as "nobody" then.
    static ToolRun renderWithoutPrivileges (const juce::StringArray& args)
    {
        if (::geteuid() != 0)
            return render (args);
        juce::StringArray wrapped { "--reuid=65534", "--regid=65534", "--clear-groups", VELTRANE_RENDER_PATH };
        wrapped.addArray (args);
        return ToolRun::start ("setpriv", wrapped, 120000);
    }

    static void expectOneErrorLine (const ToolRun& r, const juce::String& mentions)
    {
        EXPECT_NE (r.exitCode, 0);
        EXPECT_TRUE (r.output.startsWith ("veltrane-render: error: ")) << r.output;
        EXPECT_EQ (juce::StringArray::fromLines (r.output.trimEnd()).size(), 1) << r.output;
        EXPECT_TRUE (r.output.contains (mentions)) << "missing: " << mentions << "\n" << r.output;
    }
};
} // namespace

TEST_F (RenderErrors, FoldersAndPermissionsAreNamedBeforeTheRender)
{
    const auto folder = dir.getChildFile ("folder.wav");
    ASSERT_TRUE (folder.createDirectory());
    const auto locked = dir.getChildFile ("locked.wav");
    ASSERT_TRUE (input.copyFileTo (locked));
    ASSERT_EQ (::chmod (locked.getFullPathName().toRawUTF8(), 0), 0);
    const auto readOnly = dir.getChildFile ("read-only");
    ASSERT_TRUE (readOnly.createDirectory());
    ASSERT_EQ (::chmod (readOnly.getFullPathName().toRawUTF8(), 0555), 0);
    const auto out = dir.getChildFile ("out.wav");

    struct Case
    {
        const char* what;
        juce::StringArray args;
        juce::String mentions;
        bool unprivileged;
    };
    const Case cases[] = {
        { "folder as input", { folder.getFullPathName(), "-o", out.getFullPathName() },
          "cannot read input '" + folder.getFullPathName() + "': it is a folder, not a file", false },
        { "folder as output", { input.getFullPathName(), "-o", folder.getFullPathName() },
          "cannot write output '" + folder.getFullPathName() + "': it is a folder, not a file", false },
        { "file as output folder", { input.getFullPathName(), "--output-dir", input.getFullPathName() },
          "it is a file, not a folder", false },
        { "unreadable input", { locked.getFullPathName(), "-o", out.getFullPathName() },
          "cannot read input '" + locked.getFullPathName() + "': Permission denied", true },
        { "unwritable folder", { input.getFullPathName(), "-o", readOnly.getChildFile ("x.wav").getFullPathName() },
          "cannot write output '" + readOnly.getChildFile ("x.wav").getFullPathName() + "': Permission denied", true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        expectOneErrorLine (c.unprivileged ? renderWithoutPrivileges (c.args) : render (c.args), c.mentions);
        EXPECT_FALSE (out.exists());
        EXPECT_EQ (readOnly.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0);
    }

    ::chmod (readOnly.getFullPathName().toRawUTF8(), 0755);
}

// A full disk: a 64 KiB tmpfs in a private mount namespace where that can be mounted (as
// root, or in a user namespace); elsewhere a 64 KiB file-size limit, which fails the same
// writes with "File too large". The WAV output's size is known, so it is refused before
// the render; the FLAC output's is not, so it fails while writing. Either way nothing is
// left behind.
TEST_F (RenderErrors, AFullDiskIsNamedAndLeavesNothingBehind)
{
    const auto small = dir.getChildFile ("small");
    ASSERT_TRUE (small.createDirectory());

    const auto mountScript = juce::String ("mount -t tmpfs -o size=64k tmpfs \"$0\" || exit 99; \"$@\"; rc=$?; "
                                           "echo \"left: $(ls -A \"$0\")\" >&2; exit $rc");
    const juce::StringArray unshare { "unshare", ::geteuid() == 0 ? "-m" : "-rm", "sh", "-c" };

    auto probe = unshare;
    probe.addArray (juce::StringArray { mountScript, small.getFullPathName(), "true" });
    const bool tmpfs = ToolRun::start (probe[0], juce::StringArray (probe.begin() + 1, probe.size() - 1)).exitCode == 0;

    const auto run = [&] (const juce::String& outputName)
    {
        juce::StringArray command { "sh", "-c", "ulimit -f 64; \"$@\"; rc=$?; echo \"left: $(ls -A \"$0\")\" >&2; exit $rc",
                                    small.getFullPathName() };
        if (tmpfs)
        {
            command = unshare;
            command.addArray (juce::StringArray { mountScript, small.getFullPathName() });
        }
        command.addArray (juce::StringArray { VELTRANE_RENDER_PATH, input.getFullPathName(), "-o",
                                              small.getChildFile (outputName).getFullPathName() });
        return ToolRun::start (command[0], juce::StringArray (command.begin() + 1, command.size() - 1));
    };

    const auto cause = tmpfs ? juce::String ("No space left on device") : juce::String ("File too large");

    const auto wav = run ("big.wav");
    EXPECT_EQ (wav.exitCode, 1) << wav.output;
    EXPECT_TRUE (wav.output.startsWith ("veltrane-render: error: cannot write output '" + small.getChildFile ("big.wav").getFullPathName()))
        << wav.output;
    EXPECT_TRUE (wav.output.containsIgnoreCase (tmpfs ? "no space left on device (needs" : cause)) << wav.output;
    EXPECT_TRUE (wav.output.contains ("left: \n")) << wav.output;

    const auto flac = run ("big.flac");
    EXPECT_EQ (flac.exitCode, 1) << flac.output;
    EXPECT_TRUE (flac.output.startsWith ("veltrane-render: error: cannot write output '" + small.getChildFile ("big.flac").getFullPathName()
                                         + "': " + cause)) << flac.output;
    EXPECT_TRUE (flac.output.contains ("left: \n")) << flac.output;
}
