#include "RenderFiles.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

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
// writes with "File too large". On the small disk both outputs are refused before the render
// (a FLAC is bounded by its samples stored verbatim); under the file-size limit they fail
// while writing. Either way nothing is left behind.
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

    const auto cause = tmpfs ? juce::String ("no space left on device (needs") : juce::String ("File too large");

    for (const auto* name : { "big.wav", "big.flac" })
    {
        SCOPED_TRACE (name);
        const auto r = run (name);
        EXPECT_EQ (r.exitCode, 1) << r.output;
        EXPECT_TRUE (r.output.startsWith ("veltrane-render: error: cannot write output '" + small.getChildFile (name).getFullPathName()
                                          + "': " + cause)) << r.output;
        EXPECT_TRUE (r.output.contains ("left: \n")) << r.output;
    }
}

namespace
{
// Little- and big-endian fields for hand-made headers.
struct Bytes
{
    std::string data;

    Bytes& text (const char* s) { data += s; return *this; }
    Bytes& zeros (size_t n) { data.append (n, '\0'); return *this; }
    Bytes& le (uint64_t v, int n) { for (int i = 0; i < n; ++i) data += (char) (v >> (8 * i)); return *this; }
    Bytes& be (uint64_t v, int n) { for (int i = n; --i >= 0;) data += (char) (v >> (8 * i)); return *this; }
};

// A stereo 16-bit WAV: the data chunk claims dataSize bytes and holds `held`.
std::string wav (uint32_t rate, uint32_t dataSize, size_t held, int bits = 16)
{
    Bytes b;
    b.text ("RIFF").le (36 + held, 4).text ("WAVEfmt ").le (16, 4).le (1, 2).le (2, 2).le (rate, 4)
        .le (rate * 4, 4).le (4, 2).le ((uint64_t) bits, 2).text ("data").le (dataSize, 4).zeros (held);
    return b.data;
}

std::string rf64 (uint64_t dataSize, size_t held)
{
    Bytes b;
    b.text ("RF64").le (0xffffffffu, 4).text ("WAVEds64").le (28, 4).le (dataSize + 72, 8).le (dataSize, 8)
        .le (dataSize / 4, 8).le (0, 4).text ("fmt ").le (16, 4).le (1, 2).le (2, 2).le (48000, 4).le (192000, 4)
        .le (4, 2).le (16, 2).text ("data").le (0xffffffffu, 4).zeros (held);
    return b.data;
}

// A stereo 16-bit AIFF at 48 kHz; commBytes cuts the COMM chunk's content short.
std::string aiff (uint32_t frames, uint32_t soundSize, size_t held, size_t commBytes = 18)
{
    Bytes comm;
    comm.be (2, 2).be (frames, 4).be (16, 2).text ("\x40\x0e\xbb\x80").zeros (6);
    Bytes b;
    b.text ("FORM").be (4 + 26 + 16 + held, 4).text ("AIFFCOMM").be (18, 4);
    b.data += comm.data.substr (0, commBytes);
    if (commBytes == 18)
        b.text ("SSND").be (soundSize, 4).be (0, 4).be (0, 4).zeros (held);
    return b.data;
}

// A stereo 16-bit FLAC at 48 kHz claiming `samples`, with `held` bytes of frames.
std::string flac (uint64_t samples, size_t held, size_t streamInfoBytes = 34)
{
    Bytes info;
    info.be (4096, 2).be (4096, 2).be (0, 3).be (0, 3)
        .be ((uint64_t) 48000 << 44 | (uint64_t) 1 << 41 | (uint64_t) 15 << 36 | samples, 8).zeros (16);
    Bytes b;
    b.text ("fLaC").be (0x80, 1).be (34, 3);
    b.data += info.data.substr (0, streamInfoBytes);
    b.data.append (held, '\x55');
    return b.data;
}
} // namespace

// A header may not promise more audio than the file holds, nor be cut off by its end, nor give
// a sample rate or width no audio has. Each such file is refused with one line, at once and
// before anything is written (the 444-byte WAV once rendered 4.29 GB of silence, and the cut
// AIFF a different sample rate on every run).
TEST_F (RenderErrors, HeadersThatClaimTooMuchOrAreCutShortAreRefusedAtOnce)
{
    struct Case
    {
        const char* name;
        std::string bytes;
        juce::String mentions;
    };
    const Case cases[] = {
        { "claims-4-gib.wav", wav (48000, 0xfffffff0u, 400), "its header claims 4294967280 bytes of audio but the file holds 400 bytes" },
        { "claims-petabytes.wav", rf64 (1ull << 52, 400), "its header claims 4503599627370496 bytes of audio but the file holds 400 bytes" },
        { "claims-past-end.aif", aiff (1000000, 4000008, 400), "its header claims 4000000 bytes of audio but the file holds 400 bytes" },
        { "claims-petabytes.flac", flac ((1ull << 36) - 1, 100), "its header claims 68719476735 samples but the file holds only 100 bytes" },
        { "cut-in-comm.aif", aiff (1000, 4008, 0, 6), "its header is truncated (the 'COMM' chunk cut off by the end of the file)" },
        { "cut-in-fmt.wav", wav (48000, 0, 0).substr (0, 30), "its header is truncated (the 'fmt ' chunk cut off" },
        { "cut-in-streaminfo.flac", flac (1000, 0, 20), "its header is truncated (a metadata block cut off" },
        { "no-data-chunk.wav", wav (48000, 0, 0).substr (0, 36), "its header is truncated (the 'data' chunk cut off" },
        { "rate-4-hz.wav", wav (4, 400, 400), "unsupported sample rate (4 Hz)" },
        { "rate-2-ghz.wav", wav (2000000000u, 400, 400), "unsupported sample rate (2000000000 Hz)" },
        { "12-bits.wav", wav (48000, 396, 396, 12), "its header gives 12 bits per sample" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto file = dir.getChildFile (c.name);
        ASSERT_TRUE (file.replaceWithData (c.bytes.data(), c.bytes.size()));
        const auto out = dir.getChildFile ("out.wav");

        const auto r = ToolRun::start (VELTRANE_RENDER_PATH, { file.getFullPathName(), "-o", out.getFullPathName() }, 20000);
        expectOneErrorLine (r, "cannot " + juce::String (c.mentions.startsWith ("unsupported") ? "render" : "read input") + " '"
                                   + file.getFullPathName() + "': " + c.mentions);
        EXPECT_EQ (dir.getNumberOfChildFiles (juce::File::findFiles), 2); // in.wav and the case's file
        ASSERT_TRUE (file.deleteFile());
    }
}

// Outputs are compared with every input as files (device and inode, every link resolved),
// never as paths: a linked folder, "..", a hard link or a batch whose output is another of its
// inputs is refused, and so is --save-state onto an input. No input changes.
TEST_F (RenderErrors, NoOutputOverwritesAnInputUnderAnyPath)
{
    const auto folder = dir.getChildFile ("p");
    ASSERT_TRUE (folder.createDirectory());
    const auto a = folder.getChildFile ("a.wav"), b = folder.getChildFile ("b.wav"),
               aRendered = folder.getChildFile ("a-veltrane.wav"), hard = dir.getChildFile ("hard.wav");
    for (const auto& f : { a, b, aRendered })
        ASSERT_TRUE (input.copyFileTo (f));
    const auto linked = dir.getChildFile ("plink");
    ASSERT_EQ (::symlink ("p", linked.getFullPathName().toRawUTF8()), 0);
    ASSERT_EQ (::link (a.getFullPathName().toRawUTF8(), hard.getFullPathName().toRawUTF8()), 0);
    juce::MemoryBlock original;
    ASSERT_TRUE (input.loadFileAsData (original));

    const auto overwrites = [] (const juce::File& output, const juce::File& in)
    { return "cannot write output '" + output.getFullPathName() + "': it would overwrite the input '" + in.getFullPathName() + "'"; };
    const auto throughLink = linked.getChildFile ("a.wav");
    const auto dotted = dir.getFullPathName() + "/p/../plink/a.wav";

    struct Case { const char* what; juce::StringArray args; juce::String mentions; };
    const Case cases[] = {
        { "linked folder", { a.getFullPathName(), "-o", throughLink.getFullPathName() }, overwrites (throughLink, a) },
        { "'..' and a link", { a.getFullPathName(), "-o", dotted }, "it would overwrite the input '" + a.getFullPathName() + "'" },
        { "hard link", { a.getFullPathName(), "-o", hard.getFullPathName() }, overwrites (hard, a) },
        { "state onto an input", { a.getFullPathName(), "-o", dir.getChildFile ("out.wav").getFullPathName(), "--save-state",
                                   linked.getChildFile ("a.wav").getFullPathName() },
          "cannot write state file '" + throughLink.getFullPathName() + "': it would overwrite the input '" + a.getFullPathName() + "'" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        expectOneErrorLine (render (c.args), c.mentions);
    }

    // A batch into the linked folder would write each input over itself; one whose default
    // output (a-veltrane.wav) is another input must not write it either.
    const auto intoLink = render ({ a.getFullPathName(), b.getFullPathName(), "--output-dir", linked.getFullPathName() });
    EXPECT_EQ (intoLink.exitCode, 1);
    EXPECT_TRUE (intoLink.output.contains (overwrites (linked.getChildFile ("a.wav"), a))) << intoLink.output;
    EXPECT_TRUE (intoLink.output.contains (overwrites (linked.getChildFile ("b.wav"), b))) << intoLink.output;

    const auto ontoAnother = render ({ a.getFullPathName(), aRendered.getFullPathName() });
    EXPECT_EQ (ontoAnother.exitCode, 1);
    EXPECT_TRUE (ontoAnother.output.contains (overwrites (aRendered, aRendered))) << ontoAnother.output;
    EXPECT_TRUE (ontoAnother.output.contains ("2 files: 1 rendered, 1 failed")) << ontoAnother.output;

    for (const auto& f : { a, b, aRendered, hard })
    {
        juce::MemoryBlock now;
        ASSERT_TRUE (f.loadFileAsData (now));
        EXPECT_TRUE (now == original) << f.getFullPathName();
    }
}

// Ctrl-C, SIGTERM and SIGHUP during a render remove its temporary output, which is hidden and
// ends in ".tmp" so that no host takes it for audio; the tool then ends by that signal.
TEST_F (RenderErrors, StopSignalsRemoveTheTemporaryOutput)
{
    const auto longInput = dir.getChildFile ("long.wav");
    ASSERT_TRUE (SoundFile::write (longInput, SF_FORMAT_WAV | SF_FORMAT_PCM_16, makeSine (2, 48000 * 40, 0.5f)));
    const auto out = dir.getChildFile ("out.wav");

    for (const int signal : { SIGINT, SIGTERM, SIGHUP })
    {
        SCOPED_TRACE (::strsignal (signal));
        const std::string tool = VELTRANE_RENDER_PATH, in = longInput.getFullPathName().toStdString(),
                          target = out.getFullPathName().toStdString();
        char* argv[] = { const_cast<char*> (tool.c_str()), const_cast<char*> (in.c_str()), const_cast<char*> ("-o"),
                         const_cast<char*> (target.c_str()), nullptr };
        posix_spawn_file_actions_t quiet;
        posix_spawn_file_actions_init (&quiet);
        posix_spawn_file_actions_addopen (&quiet, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen (&quiet, 2, "/dev/null", O_WRONLY, 0);
        pid_t pid = 0;
        ASSERT_EQ (posix_spawn (&pid, tool.c_str(), &quiet, nullptr, argv, environ), 0);
        posix_spawn_file_actions_destroy (&quiet);

        juce::File temp;
        for (int wait = 0; wait < 20000 && temp == juce::File(); ++wait)
        {
            for (const auto& f : dir.findChildFiles (juce::File::findFiles, false, ".out.wav.*"))
                temp = f;
            if (temp == juce::File())
                ::usleep (500);
        }
        EXPECT_TRUE (temp.getFileName().endsWith (".tmp")) << temp.getFullPathName();

        ::kill (pid, signal);
        int status = 0;
        ASSERT_EQ (::waitpid (pid, &status, 0), pid);
        EXPECT_TRUE (WIFSIGNALED (status) && WTERMSIG (status) == signal) << status;
        EXPECT_FALSE (temp.exists());
        EXPECT_FALSE (out.exists());
    }
}
