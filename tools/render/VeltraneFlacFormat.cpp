// The shared library compiles JUCE's audio formats without FLAC, so that the plug-in does
// not depend on libFLAC. This file alone compiles JUCE's FLAC codec on top of that, using
// the system's libFLAC headers (JUCE_INCLUDE_FLAC_CODE=0) instead of JUCE's bundled copy,
// which Debian does not ship. No other file defines juce::FlacAudioFormat, so nothing
// is defined twice.
#undef JUCE_USE_FLAC
#define JUCE_USE_FLAC 1
#undef JUCE_INCLUDE_FLAC_CODE
#define JUCE_INCLUDE_FLAC_CODE 0

#include "VeltraneFlacFormat.h"

#include <juce_audio_formats/codecs/juce_FlacAudioFormat.cpp>

std::unique_ptr<juce::AudioFormat> makeVeltraneFlacFormat()
{
    return std::make_unique<juce::FlacAudioFormat>();
}
