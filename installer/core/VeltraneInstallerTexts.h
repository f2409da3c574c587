#pragma once

#include <string>

// Texts and fixed names shared by every platform's installer.
namespace VeltraneInstallerTexts
{
    extern const char* const bundleIdentifier; // carried by every plug-in bundle we ship
    extern const char* const version;
    extern const char* const payloadFolderName;
    extern const char* const propertyListPath;
    extern const char* const identifierKey;
    extern const char* const backupRootName; // below the platform's application data folder
    extern const char* const cancelButton;
    extern const char* const okButton;
    extern const char* const failureTitle;
    extern const char* const successTitle;
    extern const char* const noResourceFolder;
    extern const char* const restoreSentence;

    std::string disclaimerTitle();

    // The disclaimer: the funware paragraph, then the platform's question.
    std::string disclaimerText (const std::string& installQuestion);

    // Name of the hidden bundle a kind is copied to before it is moved into place.
    std::string stagingName (const std::string& kind);
}
