#pragma once

#include <cstdint>
#include <vector>

// Which input samples count as present, decided sample by sample in audio time, so that
// the meters read the same however the host cuts the audio into blocks and however fast
// it runs. A sample above the presence threshold opens the gate; it stays open over a
// silence for a short hang (half a period of 20 Hz, so that no zero crossing of a quiet
// tone closes it) and then closes: the level meters hold still through longer silences.
// The loudness measurement runs on through silences, as the standard counts them, until
// five seconds of silence have passed. Sound after five seconds of silence restarts the
// measurement.
class VeltranePresenceGate
{
public:
    static constexpr float threshold = 0.00001f;
    static constexpr double hangSeconds = 0.025;
    static constexpr double restartSeconds = 5.0;

    // A run of consecutive samples of one block; `restart` when five seconds of silence or
    // more lie before it.
    struct Span
    {
        int start = 0, length = 0;
        bool restart = false;
    };

    struct Spans
    {
        const Span* first;
        const Span* last;
        const Span* begin() const noexcept { return first; }
        const Span* end() const noexcept { return last; }
        bool empty() const noexcept { return first == last; }
    };

    // Sizes the span lists for blocks of up to maxBlockSize samples and forgets the past.
    void prepare (double sampleRate, int maxBlockSize);

    // Nothing heard yet: the next sound starts the meters without a restart.
    void reset() noexcept;

    // Scans one block (the first two channels) and returns whether any of it is present.
    bool scan (const float* const* channels, int numChannels, int numSamples) noexcept;

    // The present spans of the last scanned block, in order.
    const Span* begin() const noexcept { return present.spans.data(); }
    const Span* end() const noexcept { return present.spans.data() + present.count; }
    bool restarts() const noexcept;

    // The spans of the last scanned block that the loudness measurement takes: every
    // sample from the first present one until five seconds of silence have passed. A
    // restart opens a present and a measured span at the same sample.
    Spans measured() const noexcept { return { measuring.spans.data(), measuring.spans.data() + measuring.count }; }

private:
    static constexpr int runLength = 32;

    // The spans of one block, built sample by sample.
    struct SpanList
    {
        std::vector<Span> spans = std::vector<Span> (2);
        int count = 0;
        bool open = false;

        void clear() noexcept;
        // Samples [index, index + length) belong to a span: the open one grows, or a new
        // one starts. A block longer than prepared for joins the rest to its last span.
        void include (int index, int length, bool restart) noexcept;
    };

    // One sample of the given level, at `index` of the block.
    void step (int index, float level) noexcept;

    std::int64_t hangLength = 1200, restartLength = 240000;
    std::int64_t silentRun = 0;
    bool heard = false;
    SpanList present, measuring;
};
