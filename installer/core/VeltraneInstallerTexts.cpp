#include "VeltraneInstallerTexts.h"

#ifndef VELTRANE_BUNDLE_ID
 #error "VELTRANE_BUNDLE_ID must name the plug-in bundles' identifier"
#endif

namespace VeltraneInstallerTexts
{
    const char* const bundleIdentifier = VELTRANE_BUNDLE_ID;
    const char* const version = "1.0";
    const char* const payloadFolderName = "InstallPayload";
    const char* const propertyListPath = "Contents/Info.plist";
    const char* const identifierKey = "CFBundleIdentifier";
    const char* const backupRootName = "VELTRANE/Previous Installations";
    const char* const cancelButton = "Cancel";
    const char* const okButton = "OK";
    const char* const failureTitle = "Installation failed";
    const char* const successTitle = "QV Veltrane installed";
    const char* const noResourceFolder = "The installer could not locate its bundled plug-ins.";
    const char* const restoreSentence = "\n\nAny previous VelTrane plug-ins that had been moved were restored.";

    std::string disclaimerTitle()
    {
        return std::string ("QV Veltrane v") + version + " \u2014 FREE FUNWARE";
    }

    std::string disclaimerText (const std::string& installQuestion)
    {
        return "Free, non-commercial funware, made to see if I could. It works surprisingly well, but comes "
               "with no guarantees. Use it at your own risk: it may improve your mix, cost you sleep, or never "
               "be opened again. Try it on a less precious project before tomorrow\u2019s Hollywood deadline. "
               "Best wishes from sunny Tarrowind.\n\n"
               + installQuestion;
    }

    std::string stagingName (const std::string& kind)
    {
        return std::string (".VELTRANE-") + version + "-" + kind + "-installing";
    }
}
