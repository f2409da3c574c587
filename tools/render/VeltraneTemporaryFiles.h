#pragma once

#include <juce_core/juce_core.h>

// The render tool's temporary outputs: named so that no audio program takes them for audio,
// and removed when the tool is stopped by SIGINT, SIGTERM or SIGHUP.
//
// The signals are blocked in every thread and taken by one thread of their own with
// sigwait(), so the clean-up runs as ordinary code: it holds the same lock under which a file
// is created and registered, so none can appear after it has removed them all. It then ends
// the program by the same signal, with the signal's default action.
namespace VeltraneTemporaryFiles
{
// First thing in main, before any other thread exists (threads inherit the blocked signals).
void removeOnSignals();

// Hidden, beside the target (so that it is moved into place by a rename), ending in ".tmp".
juce::File nameBeside (const juce::File& target);

// Creates the file (never an existing one) and registers it; the open descriptor, or -1
// with errno set.
int create (const juce::File& file);

// Removes the file if it is still there and forgets it.
void remove (const juce::File& file);

// Forgets a file that was moved into place.
void forget (const juce::File& file);
} // namespace VeltraneTemporaryFiles
