#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>

// Raw parameter values, looked up once at construction and read lock-free on the
// audio thread.
struct VeltraneParameterRefs
{
    explicit VeltraneParameterRefs (juce::AudioProcessorValueTreeState& tree);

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
    std::atomic<float>* compressorABypassed;
    std::atomic<float>* compressorBBypassed;
    std::atomic<float>* compressorAAutoMakeup;
    std::atomic<float>* compressorBAutoMakeup;
    std::atomic<float>* compressorARatio;
    std::atomic<float>* compressorBRatio;
    std::atomic<float>* compressorAThreshold;
    std::atomic<float>* compressorBThreshold;
    std::atomic<float>* compressorAMakeup;
    std::atomic<float>* compressorBMakeup;
    std::atomic<float>* compressorAAttack;
    std::atomic<float>* compressorARelease;
    std::atomic<float>* compressorBAttack;
    std::atomic<float>* compressorBRelease;
    std::atomic<float>* enabled;
};
