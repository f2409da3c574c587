#include "VeltraneInstallJournal.h"

void VeltraneInstallJournal::recordStaging (const Path& staging)
{
    steps.push_back ({ Kind::staging, staging, {} });
}

void VeltraneInstallJournal::recordInstalled (const Path& bundle)
{
    steps.push_back ({ Kind::installed, bundle, {} });
}

void VeltraneInstallJournal::recordSwapped (const Path& installed, const Path& previous)
{
    steps.push_back ({ Kind::swapped, installed, previous });
}

void VeltraneInstallJournal::recordMoved (const Path& backup, const Path& original)
{
    steps.push_back ({ Kind::moved, backup, original });
}

void VeltraneInstallJournal::rollBack (VeltraneInstallFileSystem& files) const
{
    for (auto step = steps.rbegin(); step != steps.rend(); ++step)
    {
        switch (step->kind)
        {
            // A staging copy left behind is hidden from listings but not from every host's scan.
            case Kind::staging:
            case Kind::installed:
                if (files.exists (step->path))
                    (void) files.remove (step->path);
                break;

            case Kind::swapped:
                if (files.exists (step->path) && files.exists (step->other))
                    (void) files.exchange (step->other, step->path);
                break;

            case Kind::moved:
                if (files.exists (step->path))
                    (void) files.move (step->path, step->other);
                break;
        }
    }
}
