#pragma once

#include <cstdint>
#include <vector>

// Which input samples count as present, decided sample by sample in audio time, so that
// the meters read the same however the host cuts the audio into blocks and however fast
// it runs. A sample above the presence threshold opens the gate; it stays open over a
// silence for a short hang (half a period of 20 Hz, so that no zero crossing of a quiet
// tone closes it) and then closes: the meters hold still through longer silences. Sound
// after five seconds of silence restarts the measurement.
class VeltranePresenceGate
{
public:
    static constexpr float threshold = 0.00001f;
    static constexpr double hangSeconds = 0.025;
    static constexpr double restartSeconds = 5.0;

    // A run of consecutive present samples of one block; `restart` when five seconds of
    // silence or more lie before it.
    struct Span
    {
        int start = 0, length = 0;
        bool restart = false;
    };

    // Sizes the span list for blocks of up to maxBlockSize samples and forgets the past.
    void prepare (double sampleRate, int maxBlockSize);

    // Nothing heard yet: the next sound starts the meters without a restart.
    void reset() noexcept;

    // Scans one block (the first two channels) and returns whether any of it is present.
    bool scan (const float* const* channels, int numChannels, int numSamples) noexcept;

    // The present spans of the last scanned block, in order.
    const Span* begin() const noexcept { return spans.data(); }
    const Span* end() const noexcept { return spans.data() + numSpans; }
    bool restarts() const noexcept;

private:
    static constexpr int runLength = 32;

    void open (int index, bool restart) noexcept;
    // One sample of the given level, at `index` of the block.
    void step (int index, float level, bool& spanOpen) noexcept;

    std::int64_t hangLength = 1200, restartLength = 240000;
    std::int64_t silentRun = 0;
    bool heard = false;
    std::vector<Span> spans = std::vector<Span> (2);
    int numSpans = 0;
};
