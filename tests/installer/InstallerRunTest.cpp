#include "InstallerSandbox.h"
#include "InstallerTextChecks.h"
#include "VeltraneInstallerTexts.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;
using Outcome = VeltraneInstaller::Outcome;
using InstallerBundleFactory::markerOf;
using InstallerBundleFactory::snapshot;

namespace
{
    const std::string ourId = VeltraneInstallerTexts::bundleIdentifier;

    std::vector<std::string> visibleNames (const fs::path& folder)
    {
        std::vector<std::string> names;
        for (const auto& [name, kind] : snapshot (folder, true))
            if (name.find ('/') == std::string::npos)
                names.push_back (name);
        return names;
    }
}

class InstallerRun : public ::testing::TestWithParam<InstallerLayout>
{
protected:
    InstallerSandbox sandbox { GetParam() };

    void expectInstalledFresh (std::size_t index)
    {
        const auto& t = sandbox.target (index);
        EXPECT_EQ (markerOf (t.destinationFolder / t.bundleName), InstallerSandbox::newMarker (t)) << t.kind;
        EXPECT_EQ (snapshot (t.destinationFolder / t.bundleName), snapshot (sandbox.payloadBundle (index))) << t.kind;
    }

    void expectSuccessDialog()
    {
        ASSERT_FALSE (sandbox.dialogs.shown.empty());
        EXPECT_EQ (sandbox.lastAlert().style, VeltraneAlertStyle::informational);
        EXPECT_EQ (sandbox.lastAlert().message, "QV Veltrane installed");
        EXPECT_EQ (sandbox.lastAlert().informative, sandbox.plan.successText);
        EXPECT_EQ (sandbox.lastAlert().buttons, std::vector<std::string> { "OK" });
    }

    void expectFailureDialog (const std::string& text)
    {
        ASSERT_FALSE (sandbox.dialogs.shown.empty());
        EXPECT_EQ (sandbox.lastAlert().style, VeltraneAlertStyle::critical);
        EXPECT_EQ (sandbox.lastAlert().message, "Installation failed");
        EXPECT_EQ (sandbox.lastAlert().informative, text);
        EXPECT_EQ (sandbox.lastAlert().buttons, std::vector<std::string> { "OK" });
    }
};

TEST_P (InstallerRun, DisclaimerOffersCancelThenInstall)
{
    sandbox.dialogs.answer = 0;
    sandbox.run();

    ASSERT_EQ (sandbox.dialogs.shown.size(), 1u);
    const auto& disclaimer = sandbox.dialogs.shown.front();
    EXPECT_EQ (disclaimer.style, VeltraneAlertStyle::warning);
    EXPECT_EQ (disclaimer.message, "QV Veltrane v1.0 \u2014 FREE FUNWARE");
    EXPECT_EQ (disclaimer.informative.rfind ("Free, non-commercial funware, made to see if I could.", 0), 0u);
    EXPECT_NE (disclaimer.informative.find ("Best wishes from sunny Tarrowind.\n\n" + sandbox.plan.installQuestion), std::string::npos);
    ASSERT_EQ (disclaimer.buttons.size(), 2u);
    EXPECT_EQ (disclaimer.buttons[0], "Cancel");
    EXPECT_EQ (disclaimer.buttons[1], sandbox.plan.installButton);
}

TEST_P (InstallerRun, CancelOrNoAnswerTouchesNothing)
{
    sandbox.placeOurs (0, sandbox.target (0).bundleName, "old");
    const auto before = snapshot (sandbox.temp.path());

    for (const auto& [answer, expected] : { std::pair { std::optional<std::size_t> (0), Outcome::cancelled },
                                            std::pair { std::optional<std::size_t>(), Outcome::unanswered } })
    {
        sandbox.dialogs.answer = answer;
        EXPECT_EQ (sandbox.run(), expected);
    }

    EXPECT_EQ (sandbox.dialogs.shown.size(), 2u); // the two disclaimers, nothing after them
    EXPECT_EQ (sandbox.files.totalChanges() + sandbox.files.count (InstallerFileOperation::list), 0);
    EXPECT_EQ (snapshot (sandbox.temp.path()), before);
}

TEST_P (InstallerRun, MissingDestinationFoldersAreCreated)
{
    ASSERT_FALSE (fs::exists (sandbox.destination (0)));

    EXPECT_EQ (sandbox.run(), Outcome::installed);

    for (std::size_t i = 0; i < sandbox.plan.targets.size(); ++i)
    {
        EXPECT_EQ (visibleNames (sandbox.destination (i)), std::vector<std::string> { sandbox.target (i).bundleName });
        expectInstalledFresh (i);
    }
    EXPECT_TRUE (fs::is_directory (sandbox.backupFolder()));
    EXPECT_TRUE (fs::is_empty (sandbox.backupFolder()));
    expectSuccessDialog();
}

TEST_P (InstallerRun, EarlierBundlesWithOurIdentifierMoveToBackupUnderTheirKind)
{
    struct Case { std::string name; InstallerPlistFormat format; };
    std::vector<Case> cases;
    for (std::size_t i = 0; i < sandbox.plan.targets.size(); ++i)
    {
        const auto& t = sandbox.target (i);
        cases.push_back ({ t.bundleName, InstallerPlistFormat::xml });
        cases.push_back ({ "Renamed Copy." + t.extension, InstallerPlistFormat::binary });
    }

    for (std::size_t i = 0; i < cases.size(); ++i)
        InstallerBundleFactory::makeBundle (sandbox.destination (i / 2) / cases[i].name, "old " + cases[i].name,
                                            cases[i].format, ourId);

    EXPECT_EQ (sandbox.run(), Outcome::installed);

    for (std::size_t i = 0; i < cases.size(); ++i)
    {
        const auto& t = sandbox.target (i / 2);
        EXPECT_EQ (markerOf (sandbox.backupFolder() / (t.kind + "-" + cases[i].name)), "old " + cases[i].name);
        if (cases[i].name != t.bundleName)
        {
            EXPECT_FALSE (fs::exists (t.destinationFolder / cases[i].name)) << cases[i].name;
        }
    }
    for (std::size_t i = 0; i < sandbox.plan.targets.size(); ++i)
        expectInstalledFresh (i);
    expectSuccessDialog();
}

TEST_P (InstallerRun, BundlesWithoutReadableIdentifierAreJudgedByName)
{
    const auto& first = sandbox.target (0);
    const auto& second = sandbox.target (1);
    struct Case { std::size_t target; std::string name; InstallerPlistFormat format; bool moved; };
    const std::vector<Case> cases {
        { 0, first.olderBundleName, InstallerPlistFormat::none, true },
        { 0, "Another Plugin." + first.extension, InstallerPlistFormat::none, false },
        { 1, second.bundleName, InstallerPlistFormat::none, true },
        { 1, "Unlabelled." + second.extension, InstallerPlistFormat::xml, false }, // list without the key
    };

    for (const auto& c : cases)
        InstallerBundleFactory::makeBundle (sandbox.destination (c.target) / c.name, "old " + c.name, c.format, std::nullopt);

    EXPECT_EQ (sandbox.run(), Outcome::installed);

    for (const auto& c : cases)
    {
        const auto& t = sandbox.target (c.target);
        const auto backup = sandbox.backupFolder() / (t.kind + "-" + c.name);
        EXPECT_EQ (fs::exists (backup), c.moved) << c.name;
        if (c.moved)
            EXPECT_EQ (markerOf (backup), "old " + c.name);
        else
            EXPECT_EQ (markerOf (t.destinationFolder / c.name), "old " + c.name);
    }
}

TEST_P (InstallerRun, ForeignBundlesAndOtherKindsStayWhereTheyAre)
{
    const auto& first = sandbox.target (0);
    const auto& second = sandbox.target (1);
    struct Case { std::size_t target; std::string name; std::optional<std::string> identifier; };
    const std::vector<Case> cases {
        { 0, "Other Plugin." + first.extension, std::string ("com.example.other") },
        { 0, first.olderBundleName.substr (0, first.olderBundleName.find ('.')) + "." + second.extension, ourId },
        { 1, "QV Veltrane." + first.extension, ourId },
        { 1, "QV Veltrane." + upperCase (second.extension), ourId },
    };

    for (const auto& c : cases)
        InstallerBundleFactory::makeBundle (sandbox.destination (c.target) / c.name, "kept " + c.name,
                                            InstallerPlistFormat::binary, c.identifier);

    EXPECT_EQ (sandbox.run(), Outcome::installed);

    for (const auto& c : cases)
        EXPECT_EQ (markerOf (sandbox.destination (c.target) / c.name), "kept " + c.name) << c.name;
    EXPECT_TRUE (fs::is_empty (sandbox.backupFolder()));
}

TEST_P (InstallerRun, ForeignBundleUnderOurNameIsNeverTouched)
{
    // A bundle of another maker that took our name blocks the install of that kind; it stays
    // as it is and the other kind is rolled back.
    const auto ourOld = sandbox.placeOurs (0, sandbox.target (0).bundleName, "ours");
    const auto foreign = sandbox.destination (1) / sandbox.target (1).bundleName;
    InstallerBundleFactory::makeBundle (foreign, "foreign", InstallerPlistFormat::xml, std::string ("com.example.other"));
    const auto foreignBefore = snapshot (foreign);

    EXPECT_EQ (sandbox.run(), Outcome::failed);

    EXPECT_EQ (snapshot (foreign), foreignBefore);
    EXPECT_EQ (markerOf (ourOld), "ours");
    EXPECT_EQ (visibleNames (sandbox.destination (0)), std::vector<std::string> { sandbox.target (0).bundleName });
    const auto& text = sandbox.lastAlert().informative;
    EXPECT_NE (text.find (foreign.string()), std::string::npos) << text;
    EXPECT_TRUE (endsWith (text, VeltraneInstallerTexts::restoreSentence)) << text;
}

TEST_P (InstallerRun, LeftoverStagingBundleIsReplaced)
{
    for (std::size_t i = 0; i < sandbox.plan.targets.size(); ++i)
    {
        const auto staging = sandbox.destination (i) / VeltraneInstallerTexts::stagingName (sandbox.target (i).kind);
        InstallerBundleFactory::makeBundle (staging, "half-copied", InstallerPlistFormat::none, std::nullopt);
        InstallerBundleFactory::writeFile (staging / "stray file", "left over");
    }

    EXPECT_EQ (sandbox.run(), Outcome::installed);

    for (std::size_t i = 0; i < sandbox.plan.targets.size(); ++i)
    {
        expectInstalledFresh (i); // the stray file would make the trees differ
        EXPECT_EQ (snapshot (sandbox.destination (i)).size(), snapshot (sandbox.payloadBundle (i)).size() + 1);
    }
}

TEST_P (InstallerRun, TwoRunsInOneSecondKeepEveryBackup)
{
    sandbox.placeOurs (0, sandbox.target (0).bundleName, "first old");
    ASSERT_EQ (sandbox.run(), Outcome::installed);
    const auto firstBackup = sandbox.backupFolder() / (sandbox.target (0).kind + "-" + sandbox.target (0).bundleName);
    ASSERT_EQ (markerOf (firstBackup), "first old");

    ASSERT_EQ (sandbox.run(), Outcome::installed);
    ASSERT_EQ (sandbox.run(), Outcome::installed);

    // Same time stamp three times: three folders, nothing replaced.
    EXPECT_EQ (std::distance (fs::directory_iterator (sandbox.plan.backupRoot), fs::directory_iterator()), 3);
    EXPECT_EQ (markerOf (firstBackup), "first old");
    for (const auto* suffix : { "-2", "-3" })
        for (const auto& t : sandbox.plan.targets)
            EXPECT_EQ (markerOf (sandbox.plan.backupRoot / (sandbox.backupFolder().filename().string() + suffix)
                                 / (t.kind + "-" + t.bundleName)),
                       InstallerSandbox::newMarker (t))
                << t.kind << suffix;
    for (std::size_t i = 0; i < sandbox.plan.targets.size(); ++i)
        expectInstalledFresh (i);
}

TEST_P (InstallerRun, MissingPayloadStopsBeforeAnyChange)
{
    for (std::size_t i = 0; i < sandbox.plan.targets.size(); ++i)
    {
        InstallerSandbox s (GetParam());
        fs::remove_all (s.payloadBundle (i));
        const auto before = snapshot (s.temp.path());

        EXPECT_EQ (s.install(), Outcome::failed);

        EXPECT_EQ (s.lastAlert().informative, s.plan.payloadMissing);
        EXPECT_EQ (s.files.totalChanges(), 0);
        EXPECT_EQ (snapshot (s.temp.path()), before);
    }

    sandbox.plan.resourceFolder.reset();
    EXPECT_EQ (sandbox.install(), Outcome::failed);
    expectFailureDialog ("The installer could not locate its bundled plug-ins.");
    EXPECT_EQ (sandbox.files.totalChanges(), 0);
}

INSTANTIATE_TEST_SUITE_P (Layouts, InstallerRun, ::testing::Values (InstallerLayout::macOS, InstallerLayout::xdg),
                          ::testing::PrintToStringParamName());
