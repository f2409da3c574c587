#include "VeltraneInstallJournal.h"

void VeltraneInstallJournal::recordInstalled (const Path& bundle)
{
    installed.push_back (bundle);
}

void VeltraneInstallJournal::recordMoved (const Path& backup, const Path& original)
{
    moved.emplace_back (backup, original);
}

void VeltraneInstallJournal::recordStaging (const Path& bundle)
{
    staging.push_back (bundle);
}

void VeltraneInstallJournal::rollBack (VeltraneInstallFileSystem& files) const
{
    // A staging copy left behind is hidden from listings but not from every host's scan.
    for (const auto& bundle : staging)
        if (files.exists (bundle))
            (void) files.remove (bundle);

    for (const auto& bundle : installed)
        if (files.exists (bundle))
            (void) files.remove (bundle);

    for (const auto& [backup, original] : moved)
        if (files.exists (backup))
            (void) files.move (backup, original);
}
