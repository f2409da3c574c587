#include "InstallerBundleFactory.h"
#include "InstallerTempFolder.h"
#include "VeltranePosixFileSystem.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace fs = std::filesystem;
using InstallerBundleFactory::snapshot;
using InstallerBundleFactory::writeFile;

class InstallerPosixFiles : public ::testing::Test
{
protected:
    InstallerTempFolder temp;
    VeltranePosixFileSystem files;
    fs::path source = temp.path() / "source.vst3";

    void SetUp() override
    {
        InstallerBundleFactory::makeBundle (source, "payload", InstallerPlistFormat::xml, std::string ("id"));
        fs::create_directory_symlink ("Contents", source / "Alias");
    }
};

TEST_F (InstallerPosixFiles, CopyAndMoveNeverReplaceAnExistingItem)
{
    const auto emptyFolder = temp.path() / "empty";
    const auto file = temp.path() / "file";
    const auto danglingLink = temp.path() / "dangling";
    fs::create_directory (emptyFolder);
    writeFile (file, "keep");
    fs::create_symlink (temp.path() / "nowhere", danglingLink);

    for (const auto& target : { emptyFolder, file, danglingLink })
    {
        const auto before = snapshot (temp.path());
        EXPECT_TRUE (files.copy (source, target).has_value()) << target;
        EXPECT_TRUE (files.move (source, target).has_value()) << target;
        EXPECT_EQ (snapshot (temp.path()), before) << target;
    }
}

TEST_F (InstallerPosixFiles, CopyKeepsLinksAndMoveCarriesTheWholeBundle)
{
    const auto copied = temp.path() / "copied.vst3";
    ASSERT_FALSE (files.copy (source, copied).has_value());
    EXPECT_EQ (snapshot (copied), snapshot (source));
    EXPECT_TRUE (fs::is_symlink (copied / "Alias"));

    const auto moved = temp.path() / "moved.vst3";
    const auto content = snapshot (copied);
    ASSERT_FALSE (files.move (copied, moved).has_value());
    EXPECT_FALSE (files.exists (copied));
    EXPECT_EQ (snapshot (moved), content);
}

TEST_F (InstallerPosixFiles, RemovingALinkLeavesItsTarget)
{
    const auto link = temp.path() / "link.vst3";
    fs::create_directory_symlink (source, link);
    const auto before = snapshot (source);

    EXPECT_TRUE (files.exists (link));
    ASSERT_FALSE (files.remove (link).has_value());
    EXPECT_FALSE (files.exists (link));
    EXPECT_EQ (snapshot (source), before);
}

TEST_F (InstallerPosixFiles, ListsVisibleEntriesInNameOrder)
{
    const auto folder = temp.path() / "list";
    for (const auto* name : { "b.vst3", ".hidden", "a.vst3", "C file" })
        writeFile (folder / name, "");

    std::vector<std::string> names { "stale" };
    ASSERT_FALSE (files.listVisible (folder, names).has_value());
    EXPECT_EQ (names, (std::vector<std::string> { "C file", "a.vst3", "b.vst3" }));
    EXPECT_TRUE (files.listVisible (temp.path() / "missing", names).has_value());
}

TEST_F (InstallerPosixFiles, ReadsOnlyRegularFiles)
{
    const auto fifo = temp.path() / "fifo";
    ASSERT_EQ (mkfifo (fifo.c_str(), 0600), 0);

    EXPECT_EQ (files.readFile (source / "marker"), std::optional<std::string> ("payload"));
    EXPECT_EQ (files.readFile (fifo), std::nullopt); // would block a reader
    EXPECT_EQ (files.readFile (source / "Contents"), std::nullopt);
    EXPECT_EQ (files.readFile (temp.path() / "missing"), std::nullopt);
}

TEST_F (InstallerPosixFiles, FailuresNameTheItemAndTheReason)
{
    const auto blocker = temp.path() / "blocker";
    writeFile (blocker, "a file where a folder is wanted");

    const auto error = files.createFolder (blocker / "sub");
    ASSERT_TRUE (error.has_value());
    EXPECT_NE (error->find (blocker.string()), std::string::npos) << *error;
    EXPECT_NE (error->find ("Could not create the folder"), std::string::npos) << *error;
}

// Two bundles (a folder and a link too) change places in one step; a missing item is refused
// and nothing moves.
TEST_F (InstallerPosixFiles, ExchangeSwapsTwoItemsAndRefusesAMissingOne)
{
    const auto other = temp.path() / "other.vst3";
    InstallerBundleFactory::makeBundle (other, "other", InstallerPlistFormat::none, std::nullopt);
    const auto link = temp.path() / "link";
    fs::create_symlink ("nowhere", link);
    const auto sourceBefore = snapshot (source), otherBefore = snapshot (other);

    ASSERT_FALSE (files.exchange (source, other).has_value());
    EXPECT_EQ (snapshot (source), otherBefore);
    EXPECT_EQ (snapshot (other), sourceBefore);

    ASSERT_FALSE (files.exchange (link, other).has_value());
    EXPECT_TRUE (fs::is_symlink (other));
    EXPECT_EQ (snapshot (link), sourceBefore);

    const auto before = snapshot (temp.path());
    const auto error = files.exchange (link, temp.path() / "missing");
    ASSERT_TRUE (error.has_value());
    EXPECT_NE (error->find ("Could not swap"), std::string::npos) << *error;
    EXPECT_EQ (snapshot (temp.path()), before);
}
