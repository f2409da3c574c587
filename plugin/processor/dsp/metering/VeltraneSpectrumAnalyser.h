#pragma once

#include <juce_dsp/juce_dsp.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>

// Spectra of the plug-in's input and output for display: the last 4096 samples of each,
// Hann-windowed, in 256 logarithmic bands from 20 Hz to min(0.48 fs, 20 kHz), each band
// showing the loudest FFT bin it covers in dB (-60..0), smoothed with a fast rise and a
// slower fall. The caller writes a block into the rings, advances them, then asks for
// an analysis, which runs at most once per hop of 10 ms. The analysis can also run
// elsewhere: the audio thread takes the due window of samples (a copy) and another
// thread analyses it. The transform's buffers exist only while something analyses: the
// side that only collects samples never holds them.
class VeltraneSpectrumAnalyser
{
public:
    static constexpr int fftOrder = 12;
    static constexpr int ringLength = 1 << fftOrder;
    static constexpr int numBands = 256;
    static constexpr int numSides = 2;
    static constexpr float floorDb = -60.0f;

    enum Side { inputSide = 0, outputSide = 1 };

    // FFT bins [low, high] whose loudest magnitude is a band's level.
    struct BinRange
    {
        int low = 1, high = 1;
    };

    // Ready for 48 kHz with a hop of 1024 samples until prepare(); allocates no transform.
    VeltraneSpectrumAnalyser();
    ~VeltraneSpectrumAnalyser();

    // Hop of 10 ms, band bin ranges for this rate; clears everything.
    void prepare (double sampleRate) noexcept;

    // Rings to zero, position and counters to 0, both spectra to -60 dB.
    void clear() noexcept;

    // Both sides' last ringLength samples, oldest first, and the count of clears when
    // they were taken.
    struct Window
    {
        std::array<float, ringLength> input {}, output {};
        std::uint32_t clears = 0;
    };

    // When an analysis is due (see analyseIfDue): copies the window and starts the next
    // hop; returns whether it did. With `window` null only the hop restarts.
    bool takeWindowIfDue (Window* window) noexcept;
    // Analyses a taken window into this analyser's spectra. The first analysis allocates
    // the transform (as prepareAnalysis): never on the audio thread.
    void analyseWindow (const Window& window);
    // Allocates or frees the transform's buffers (about 180 kB); not on the audio thread.
    void prepareAnalysis();
    void releaseAnalysis() noexcept;
    // Counts every clear(); read from any thread.
    std::uint32_t clearCount() const noexcept { return clears.load (std::memory_order_acquire); }

    // Sample `index` of the current block, before advance().
    void writeInput (int index, float value) noexcept { sides[inputSide].ring[slot (index)] = value; }
    void writeOutput (int index, float value) noexcept { sides[outputSide].ring[slot (index)] = value; }

    // A whole block at once: the mean over the channels of each sample.
    void writeInputMean (const float* const* channels, int numChannels, int numSamples) noexcept;
    void writeOutputMean (const float* const* channels, int numChannels, int numSamples) noexcept;

    // After the block's samples are written.
    void advance (int numSamples) noexcept;

    // Analyses both sides when 4096 samples have been collected since the last clear and
    // a hop has passed since the last analysis; returns whether it did. Allocates the
    // transform on first use, as analyseWindow.
    bool analyseIfDue();

    // Smoothed band levels in dB, numBands of them.
    const float* spectrum (int side) const noexcept { return sides[(size_t) side].smoothed.data(); }

    int hopLength() const noexcept { return hop; }
    BinRange binRange (int band) const noexcept { return bandBins[(size_t) band]; }

private:
    static constexpr int ringMask = ringLength - 1;

    struct SideState
    {
        std::array<float, ringLength> ring {};
        std::array<float, numBands> smoothed {};
    };

    size_t slot (int index) const noexcept { return (size_t) ((writePosition + index) & ringMask); }
    void writeMean (std::array<float, ringLength>& ring, const float* const* channels, int numChannels,
                    int numSamples) noexcept;
    struct Analysis;

    void transformBoth (Analysis& work, const float* input, const float* output) noexcept;
    void updateBands (const float* power, std::array<float, numBands>& smoothed) const noexcept;

    std::unique_ptr<Analysis> analysis;
    std::array<BinRange, numBands> bandBins {};
    std::array<SideState, numSides> sides;
    std::atomic<std::uint32_t> clears { 0 };

    int writePosition = 0;
    std::uint64_t totalWritten = 0;
    std::uint64_t sinceAnalysis = 0;
    int hop = 1024;
};
