#pragma once

#include <atomic>
#include <cstdint>

// Auto Gain: measures the peak of the signal before the output fader for five seconds
// and offers the output-fader setting that brings that peak to the target. The editor
// writes the requests (and clears `engaged`); the audio thread does the rest. Both
// exchanges belong to the owner, which lays them where the editor reads them.
class VeltraneAutoGain
{
public:
    enum Command { none = 0, measure = 1, cancel = 2, engage = 3, disengage = 4 };

    static constexpr float defaultTargetDb = -18.0f;
    static constexpr double measureSeconds = 5.0;

    // Written by the editor, taken at the start of a block.
    struct Requests
    {
        std::atomic<int> command { none };
        std::atomic<float> targetDb { defaultTargetDb };
    };

    // Written by the audio thread, read by the editor.
    struct Status
    {
        std::atomic<bool> measuring { false };
        std::atomic<bool> ready { false };
        std::atomic<bool> engaged { false };
        std::atomic<float> progress { 0.0f };
        std::atomic<float> offsetDb { 0.0f };
    };

    VeltraneAutoGain (Requests& editorRequests, Status& published) noexcept
        : requests (editorRequests), status (published) {}

    // Start of a block: takes the pending command and applies it.
    void serveCommand() noexcept;

    // Once per block, after the input meters: whether samples are to be tracked.
    bool isMeasuring() const noexcept { return status.measuring.load (std::memory_order_acquire); }

    // Per sample and channel while measuring.
    void track (float sample) noexcept
    {
        const float magnitude = sample < 0.0f ? -sample : sample;
        if (magnitude > measuredPeak)
            measuredPeak = magnitude;
        ++sampleCount;
    }

    // After the sample loop: publishes progress, or the result once five seconds of
    // channel-samples have been seen.
    void finishBlock (double sampleRate, int numChannels) noexcept;

    // Drops any measurement and result (the meters' full reset).
    void clear() noexcept;

private:
    Requests& requests;
    Status& status;
    float measuredPeak = 0.0f;
    std::uint64_t sampleCount = 0;
};
