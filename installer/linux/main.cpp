#include "VeltraneConfinedFileSystem.h"
#include "VeltraneInstaller.h"
#include "VeltraneInstallerTexts.h"
#include "VeltraneLibplistReader.h"
#include "VeltraneLinuxEnvironment.h"
#include "VeltranePosixFileSystem.h"
#include "VeltraneTerminalDialogs.h"

#include <cstring>
#include <iostream>

namespace
{
    enum ExitCode
    {
        exitDone = 0,
        exitFailed = 1,
        exitNoAnswer = 2,
        exitUsage = 64
    };

    void printUsage (std::ostream& stream)
    {
        stream << "Usage: VELTRANEInstaller [--yes]\n\n"
                  "Installs the QV Veltrane VST3, LV2 and CLAP plug-ins from the InstallPayload folder\n"
                  "beside this program into ~/.vst3, ~/.lv2 and ~/.clap, backing up earlier versions.\n\n"
                  "  -y, --yes   install without asking\n"
                  "  -h, --help  show this text\n";
    }
}

int main (int argc, char** argv)
{
    bool answerYes = false;
    for (int i = 1; i < argc; ++i)
    {
        if (std::strcmp (argv[i], "--yes") == 0 || std::strcmp (argv[i], "-y") == 0)
            answerYes = true;
        else if (std::strcmp (argv[i], "--help") == 0 || std::strcmp (argv[i], "-h") == 0)
            return (printUsage (std::cout), exitDone);
        else
            return (std::cerr << "Unknown option: " << argv[i] << "\n\n", printUsage (std::cerr), exitUsage);
    }

    VeltraneTerminalDialogs dialogs (std::cin, std::cout, std::cerr, answerYes);

    const auto home = VeltraneLinuxEnvironment::homeFolder();
    if (! home)
    {
        dialogs.run ({ VeltraneAlertStyle::critical, VeltraneInstallerTexts::failureTitle,
                       "The installer could not find your home folder.", { VeltraneInstallerTexts::okButton } });
        return exitFailed;
    }

    const auto dataHome = VeltraneLinuxEnvironment::dataHome (*home);
    const auto plan = VeltraneInstallPlan::forLinux (VeltraneLinuxEnvironment::programFolder(), *home, dataHome);

    VeltranePosixFileSystem posixFiles;
    VeltraneConfinedFileSystem files (posixFiles, plan.writeAreas);
    VeltraneLibplistReader propertyLists;
    VeltraneInstaller installer (files, propertyLists, dialogs, VeltraneLinuxEnvironment::currentIsoDate,
                                 VeltraneInstallerTexts::bundleIdentifier);

    switch (installer.run (plan))
    {
        case VeltraneInstaller::Outcome::installed:
        case VeltraneInstaller::Outcome::cancelled:  return exitDone;
        case VeltraneInstaller::Outcome::unanswered: return exitNoAnswer;
        case VeltraneInstaller::Outcome::failed:     break;
    }
    return exitFailed;
}
