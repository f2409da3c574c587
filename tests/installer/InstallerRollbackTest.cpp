#include "InstallerSandbox.h"
#include "InstallerTextChecks.h"
#include "VeltraneInstallerTexts.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>
#include <tuple>

namespace fs = std::filesystem;
using InstallerBundleFactory::snapshot;

namespace
{
    // Earlier installations of both kinds (by identifier and by old name), a foreign bundle,
    // leftover staging bundles and a backup target from an earlier run in the same second:
    // every kind of operation happens at least once, most of them several times.
    void prepare (InstallerSandbox& s)
    {
        for (std::size_t i = 0; i < s.plan.targets.size(); ++i)
        {
            const auto& t = s.target (i);
            s.placeOurs (i, t.bundleName, "old " + t.kind);
            InstallerBundleFactory::makeBundle (t.destinationFolder / t.olderBundleName, "older " + t.kind,
                                                InstallerPlistFormat::none, std::nullopt);
            InstallerBundleFactory::makeBundle (t.destinationFolder / ("Foreign." + t.extension), "foreign",
                                                InstallerPlistFormat::binary, std::string ("com.example.other"));
            InstallerBundleFactory::makeBundle (t.destinationFolder / VeltraneInstallerTexts::stagingName (t.kind),
                                                "stale", InstallerPlistFormat::none, std::nullopt);
        }
        InstallerBundleFactory::makeBundle (s.backupFolder() / (s.target (1).kind + "-" + s.target (1).bundleName),
                                            "earlier backup", InstallerPlistFormat::none, std::nullopt);
    }

    std::map<std::string, std::string> visibleDestinations (const InstallerSandbox& s)
    {
        std::map<std::string, std::string> all;
        for (std::size_t i = 0; i < s.plan.targets.size(); ++i)
            for (const auto& [name, content] : snapshot (s.destination (i), true))
                all[s.target (i).kind + "/" + name] = content;
        return all;
    }

    int operationsInACleanRun (InstallerLayout layout, InstallerFileOperation operation)
    {
        InstallerSandbox s (layout);
        prepare (s);
        EXPECT_EQ (s.install(), VeltraneInstaller::Outcome::installed);
        return s.files.count (operation);
    }
}

class InstallerRollback : public ::testing::TestWithParam<std::tuple<InstallerLayout, InstallerFileOperation>>
{
};

TEST_P (InstallerRollback, EveryFailureRestoresTheDestinationFolders)
{
    const auto [layout, operation] = GetParam();
    const auto occurrences = operationsInACleanRun (layout, operation);
    ASSERT_GE (occurrences, 1);

    for (int n = 1; n <= occurrences; ++n)
    {
        SCOPED_TRACE (std::string (toString (operation)) + " #" + std::to_string (n));
        InstallerSandbox s (layout);
        prepare (s);
        const auto before = visibleDestinations (s);
        s.files.failAt (operation, n);

        EXPECT_EQ (s.install(), VeltraneInstaller::Outcome::failed);

        EXPECT_EQ (visibleDestinations (s), before);
        for (const auto& t : s.plan.targets)
            EXPECT_FALSE (fs::exists (fs::symlink_status (VeltraneInstaller::stagingBundle (t)))) << t.kind;
        ASSERT_FALSE (s.dialogs.shown.empty());
        EXPECT_EQ (s.lastAlert().style, VeltraneAlertStyle::critical);
        EXPECT_EQ (s.lastAlert().message, "Installation failed");
        EXPECT_EQ (s.lastAlert().informative,
                   InstallerFaultyFileSystem::failureText (operation, n) + VeltraneInstallerTexts::restoreSentence);
    }
}

INSTANTIATE_TEST_SUITE_P (
    Operations, InstallerRollback,
    ::testing::Combine (::testing::Values (InstallerLayout::macOS, InstallerLayout::xdg),
                        ::testing::Values (InstallerFileOperation::createFolder, InstallerFileOperation::remove,
                                           InstallerFileOperation::copy, InstallerFileOperation::list,
                                           InstallerFileOperation::move, InstallerFileOperation::exchange)),
    [] (const auto& param)
    {
        std::ostringstream name;
        name << std::get<0> (param.param) << "_" << toString (std::get<1> (param.param));
        return name.str();
    });

TEST (InstallerRollbackJournal, FailingSwapOfTheSecondKindUndoesBothKinds)
{
    InstallerSandbox s (InstallerLayout::macOS);
    prepare (s);
    const auto before = visibleDestinations (s);

    // The AU went in and its old bundles to the backup; the VST3's swap fails.
    s.files.failAt (InstallerFileOperation::exchange, 2);
    EXPECT_EQ (s.install(), VeltraneInstaller::Outcome::failed);

    EXPECT_EQ (visibleDestinations (s), before);
    const auto& au = s.target (0);
    EXPECT_EQ (InstallerBundleFactory::markerOf (au.destinationFolder / au.bundleName), "old AU");
    EXPECT_TRUE (endsWith (s.lastAlert().informative, VeltraneInstallerTexts::restoreSentence));
    // The run's own backup folder stays; no staging copy is left for a host to find.
    EXPECT_TRUE (fs::is_directory (s.backupFolder().string() + "-2"));
    for (const auto& t : s.plan.targets)
        EXPECT_FALSE (fs::exists (fs::symlink_status (VeltraneInstaller::stagingBundle (t)))) << t.kind;
}

// A kill at any moment: the run stops before its n-th change, for every n, and nothing more
// happens (no roll-back). Every kind's place then holds the old bundle or the new one, whole;
// the next run installs everything and leaves no staging copy.
TEST (InstallerRollbackJournal, StoppingBeforeAnyChangeLeavesAWholeBundleInEveryPlace)
{
    // Each kind has our old bundle under its name and one under the older name (the steps are
    // the same in both layouts).
    const auto layout = InstallerLayout::xdg;
    const auto prepareOld = [] (InstallerSandbox& s)
    {
        for (std::size_t i = 0; i < s.plan.targets.size(); ++i)
        {
            s.placeOurs (i, s.target (i).bundleName, "old " + s.target (i).kind);
            s.placeOurs (i, s.target (i).olderBundleName, "older " + s.target (i).kind);
        }
    };
    {
        InstallerSandbox clean (layout);
        prepareOld (clean);
        ASSERT_EQ (clean.install(), VeltraneInstaller::Outcome::installed);
        const auto changes = clean.files.totalChanges();
        ASSERT_EQ (changes, 16);

        for (int n = 1; n <= changes; ++n)
        {
            SCOPED_TRACE (::testing::Message() << "stopped before change #" << n);
            InstallerSandbox s (layout);
            prepareOld (s);
            std::vector<std::map<std::string, std::string>> old;
            for (std::size_t i = 0; i < s.plan.targets.size(); ++i)
                old.push_back (snapshot (s.destination (i) / s.target (i).bundleName));

            s.files.stopAtChange (n);
            EXPECT_EQ (s.install(), VeltraneInstaller::Outcome::failed);

            for (std::size_t i = 0; i < s.plan.targets.size(); ++i)
            {
                const auto now = snapshot (s.destination (i) / s.target (i).bundleName);
                EXPECT_TRUE (now == old[i] || now == snapshot (s.payloadBundle (i))) << s.target (i).kind;
            }

            s.files.stopAtChange (0);
            EXPECT_EQ (s.install(), VeltraneInstaller::Outcome::installed);
            for (std::size_t i = 0; i < s.plan.targets.size(); ++i)
            {
                EXPECT_EQ (snapshot (s.destination (i) / s.target (i).bundleName), snapshot (s.payloadBundle (i)));
                EXPECT_FALSE (fs::exists (fs::symlink_status (VeltraneInstaller::stagingBundle (s.target (i)))));
            }
        }
    }
}

TEST (InstallerRollbackJournal, RollBackSkipsWhatIsGoneAndCarriesOnAfterFailures)
{
    InstallerTempFolder temp;
    VeltranePosixFileSystem posix;
    InstallerFaultyFileSystem files (posix);
    const auto a = temp.path() / "a", b = temp.path() / "b", backupA = temp.path() / "backup-a",
               backupB = temp.path() / "backup-b", installed = temp.path() / "installed";
    for (const auto& p : { installed, backupB })
        fs::create_directories (p);

    VeltraneInstallJournal journal;
    journal.recordInstalled (temp.path() / "vanished");
    journal.recordInstalled (installed);
    journal.recordMoved (backupA, a); // backup no longer there
    journal.recordMoved (backupB, b);

    files.failAt (InstallerFileOperation::remove, 1);
    journal.rollBack (files);
    EXPECT_TRUE (fs::exists (installed)); // its removal failed, and was not retried
    EXPECT_TRUE (fs::exists (b));
    EXPECT_FALSE (fs::exists (a));
    EXPECT_EQ (files.count (InstallerFileOperation::remove), 1);
    EXPECT_EQ (files.count (InstallerFileOperation::move), 1);
}
