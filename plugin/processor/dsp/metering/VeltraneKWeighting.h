#pragma once

// The loudness meter's K-weighting of up to two channels: a high-pass (38 Hz, Q 0.5) into a
// high shelf (+4 dB at 1682 Hz), both in double precision and direct form I, whose
// recursion has the shortest dependency chain; the two channels run as the two lanes of
// one vector where SSE2 is there.
class VeltraneKWeighting
{
public:
    VeltraneKWeighting() { prepare (48000.0); }

    // Designs both sections for the rate and clears the states.
    void prepare (double sampleRate) noexcept;
    void reset() noexcept;

    // Filters n frames (right null: one channel) and adds each channel's squared output
    // to sums[0] and sums[1], sample by sample in order.
    void accumulate (const float* left, const float* right, int n, double* sums) noexcept;

private:
    // Normalised coefficients.
    struct Section
    {
        double b0 = 1.0, b1 = 0.0, b2 = 0.0, a1 = 0.0, a2 = 0.0;
    };

    // Per section its last two inputs and outputs; per value both channels.
    struct alignas (16) Lanes
    {
        double value[2] {};
    };

    struct State
    {
        Lanes x1, x2, y1, y2;
    };

    Section highPass, shelf;
    State highPassState, shelfState;
};
