#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

// A deterministic stereo test programme: a bass line, a chord pad, a tone burst and
// noise hits, peaking near -3 dBFS, so the renderer can run without an input file.
juce::AudioBuffer<float> makeVeltraneDemoSignal (double sampleRate, double seconds);
