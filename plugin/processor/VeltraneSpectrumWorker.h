#pragma once

#include "VeltraneSpectrumAnalyser.h"

#include <juce_core/juce_core.h>

#include <array>
#include <atomic>
#include <mutex>

// Runs the spectrum analysis off the audio thread. The audio thread hands over each due
// window of samples through a lock-free queue (a copy, nothing else); a worker thread
// windows, transforms, maps and smooths it and publishes the spectra. A window taken
// before the audio side's last clear is dropped, so a cleared view stays cleared.
class VeltraneSpectrumWorker : private juce::Thread
{
public:
    using Published = std::atomic<float> (&)[VeltraneSpectrumAnalyser::numSides][VeltraneSpectrumAnalyser::numBands];

    explicit VeltraneSpectrumWorker (Published spectra);
    ~VeltraneSpectrumWorker() override;

    // Outside the audio thread: the band layout for this rate.
    void prepare (double sampleRate, const VeltraneSpectrumAnalyser& source);
    // Starts the worker thread (once); without it only finishPending analyses.
    void start();

    // Audio thread: takes the source's window when an analysis is due. Never blocks;
    // with the queue full the window is skipped.
    void takeIfDue (VeltraneSpectrumAnalyser& source) noexcept;

    // Any thread but the audio thread: analyses and publishes every queued window now.
    void finishPending();

private:
    void run() override;

    static constexpr int queueLength = 3;

    Published published;
    const VeltraneSpectrumAnalyser* source = nullptr;
    VeltraneSpectrumAnalyser analyser;
    std::array<VeltraneSpectrumAnalyser::Window, queueLength> queue;
    juce::AbstractFifo fifo { queueLength };
    std::uint32_t lastClears = 0;
    std::mutex consumer; // the worker and finishPending, never the audio thread
};
