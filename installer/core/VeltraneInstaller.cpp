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

    std::vector<std::string> names;
    if (auto error = files.listVisible (target.destinationFolder, names))
        return error;

    // The new bundle takes its place in one step: swapped with an earlier one of that name,
    // which then goes to the backup, or renamed into a free place. At every instant the
    // destination holds one whole bundle or the other. Anything else under that name (a
    // foreign bundle) makes the move fail and is left alone.
    const auto installed = target.destinationFolder / target.bundleName;
    if (files.exists (installed) && recogniser.isEarlierInstallation (installed, target))
    {
        if (auto error = files.exchange (staging, installed))
            return error;
        journal.recordSwapped (installed, staging);

        if (auto error = moveToBackup (staging, target.bundleName, target, backupFolder, journal))
            return error;
    }
    else
    {
        if (auto error = files.move (staging, installed))
            return error;
        journal.recordInstalled (installed);
    }

    // Earlier installations under other names leave once the new bundle is in place.
    for (const auto& name : names)
    {
        const auto entry = target.destinationFolder / name;
        if (name != target.bundleName && recogniser.isEarlierInstallation (entry, target))
            if (auto error = moveToBackup (entry, name, target, backupFolder, journal))
                return error;
    }

    return {};
}

VeltraneFileError VeltraneInstaller::moveToBackup (const std::filesystem::path& bundle, const std::string& name,
                                                   const VeltraneInstallTarget& target,
                                                   const std::filesystem::path& backupFolder,
                                                   VeltraneInstallJournal& journal)
{
    // The run's backup folder is new, so nothing of an earlier run can be replaced here.
    const auto backup = backupFolder / (target.kind + "-" + name);
    if (auto error = files.move (bundle, backup))
        return error;

    journal.recordMoved (backup, bundle);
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
