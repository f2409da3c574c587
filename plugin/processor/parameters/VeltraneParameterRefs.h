#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>

// Raw parameter values, looked up once at construction and read lock-free on the
// audio thread.
struct VeltraneParameterRefs
{
    explicit VeltraneParameterRefs (juce::AudioProcessorValueTreeState& tree);

    // One compressor's controls; built from the A/B ID table, so code written once serves both.
    struct Compressor
    {
        std::atomic<float>* bypassed;
        std::atomic<float>* autoMakeup;
        std::atomic<float>* ratio;
        std::atomic<float>* threshold;
        std::atomic<float>* makeup;
        std::atomic<float>* attack;
        std::atomic<float>* release;
    };

    std::atomic<float>* inputGain;
    std::atomic<float>* outputGain;
    std::atomic<float>* inputDrive;
    std::atomic<float>* inputHP;
    std::atomic<float>* inputLP;
    std::atomic<float>* inputHPSidechain;
    std::atomic<float>* inputLPSidechain;
    std::atomic<float>* outputHP;
    std::atomic<float>* outputLP;
    std::atomic<float>* mix;
    std::atomic<float>* inputVuReference;
    std::atomic<float>* outputVuReference;
    std::atomic<float>* vuSpeed;
    std::atomic<float>* driveOversampling;
    std::atomic<float>* driveType;
    std::atomic<float>* enabled;

    // Compressor A at index 0, B at index 1.
    std::array<Compressor, 2> compressors;
};
