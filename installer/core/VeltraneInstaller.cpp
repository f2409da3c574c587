#include "VeltraneInstaller.h"

#include "VeltraneInstallerTexts.h"

#include <algorithm>

VeltraneInstaller::VeltraneInstaller (VeltraneInstallFileSystem& filesToUse,
                                      VeltranePropertyListReader& propertyLists,
                                      VeltraneInstallerDialogs& dialogsToUse,
                                      std::function<std::string()> clock,
                                      std::string bundleIdentifier)
    : files (filesToUse),
      dialogs (dialogsToUse),
      currentIsoDate (std::move (clock)),
      recogniser (filesToUse, propertyLists, std::move (bundleIdentifier))
{
}

VeltraneInstaller::Outcome VeltraneInstaller::run (const VeltraneInstallPlan& plan)
{
    const VeltraneAlert disclaimer { VeltraneAlertStyle::warning,
                                     VeltraneInstallerTexts::disclaimerTitle(),
                                     VeltraneInstallerTexts::disclaimerText (plan.installQuestion),
                                     { VeltraneInstallerTexts::cancelButton, plan.installButton } };

    const auto choice = dialogs.run (disclaimer);
    if (! choice.has_value())
        return Outcome::unanswered;

    return *choice == 1 ? install (plan) : Outcome::cancelled;
}

VeltraneInstaller::Outcome VeltraneInstaller::install (const VeltraneInstallPlan& plan)
{
    if (! plan.resourceFolder.has_value())
        return fail (VeltraneInstallerTexts::noResourceFolder);

    for (const auto& target : plan.targets)
        if (! files.exists (plan.sourceBundle (target)))
            return fail (plan.payloadMissing);

    const auto backupFolder = freshBackupFolder (plan.backupRoot, backupFolderName (currentIsoDate()));
    VeltraneInstallJournal journal;
    // Every kind's staging name, a leftover of an interrupted run included, goes on a failure.
    for (const auto& target : plan.targets)
        journal.recordStaging (stagingBundle (target));

    auto error = files.createFolder (backupFolder);
    for (auto target = plan.targets.begin(); ! error && target != plan.targets.end(); ++target)
        error = installTarget (plan, *target, backupFolder, journal);

    if (error)
    {
        journal.rollBack (files);
        return fail (*error + VeltraneInstallerTexts::restoreSentence);
    }

    dialogs.run ({ VeltraneAlertStyle::informational,
                   VeltraneInstallerTexts::successTitle,
                   plan.successText,
                   { VeltraneInstallerTexts::okButton } });
    return Outcome::installed;
}

std::string VeltraneInstaller::backupFolderName (std::string isoDate)
{
    std::replace (isoDate.begin(), isoDate.end(), ':', '-');
    return isoDate;
}

std::filesystem::path VeltraneInstaller::freshBackupFolder (const std::filesystem::path& backupRoot,
                                                            const std::string& name)
{
    // Runs within one second would share a folder and replace each other's backups.
    auto folder = backupRoot / name;
    for (int run = 2; files.exists (folder); ++run)
        folder = backupRoot / (name + "-" + std::to_string (run));
    return folder;
}

std::filesystem::path VeltraneInstaller::stagingBundle (const VeltraneInstallTarget& target)
{
    return target.destinationFolder / VeltraneInstallerTexts::stagingName (target.kind);
}

VeltraneFileError VeltraneInstaller::installTarget (const VeltraneInstallPlan& plan,
                                                    const VeltraneInstallTarget& target,
                                                    const std::filesystem::path& backupFolder,
                                                    VeltraneInstallJournal& journal)
{
    if (auto error = files.createFolder (target.destinationFolder))
        return error;

    const auto staging = stagingBundle (target);
    if (files.exists (staging))
        if (auto error = files.remove (staging))
            return error;

    if (auto error = files.copy (plan.sourceBundle (target), staging))
        return error;

    if (auto error = moveEarlierInstallations (target, backupFolder, journal))
        return error;

    const auto installed = target.destinationFolder / target.bundleName;
    if (auto error = files.move (staging, installed))
        return error;

    journal.recordInstalled (installed);
    return {};
}

VeltraneFileError VeltraneInstaller::moveEarlierInstallations (const VeltraneInstallTarget& target,
                                                               const std::filesystem::path& backupFolder,
                                                               VeltraneInstallJournal& journal)
{
    std::vector<std::string> names;
    if (auto error = files.listVisible (target.destinationFolder, names))
        return error;

    for (const auto& name : names)
    {
        const auto entry = target.destinationFolder / name;
        if (! recogniser.isEarlierInstallation (entry, target))
            continue;

        // The run's backup folder is new, so nothing of an earlier run can be replaced here.
        const auto backup = backupFolder / (target.kind + "-" + name);
        if (auto error = files.move (entry, backup))
            return error;

        journal.recordMoved (backup, entry);
    }

    return {};
}

VeltraneInstaller::Outcome VeltraneInstaller::fail (const std::string& text)
{
    dialogs.run ({ VeltraneAlertStyle::critical,
                   VeltraneInstallerTexts::failureTitle,
                   text,
                   { VeltraneInstallerTexts::okButton } });
    return Outcome::failed;
}
