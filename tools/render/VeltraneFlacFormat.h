#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

#include <memory>

// JUCE's FLAC codec, built against the system libFLAC for this tool only (the plug-in
// and the shared library are built without FLAC).
std::unique_ptr<juce::AudioFormat> makeVeltraneFlacFormat();
