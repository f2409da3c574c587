#pragma once

#include "processor/dsp/filters/VeltraneBiquad.h"

#include <array>
#include <utility>

// The tone shaper: four characters, each a small chain of biquad equalisers whose
// frequencies and gains follow the drive amount. Four independent slots (main left,
// main right, detector left, detector right), each with its own filter states.
// The filters run in double precision: low-frequency sections at high sample rates
// would otherwise leave audible rounding noise.
class VeltraneShaper
{
public:
    static constexpr int numSlots = 4;
    static constexpr int numCharacters = 4;

    enum Character { ohYeah = 0, roundMe = 1, mudSlide = 2, freshBreeze = 3 };

    // The two shaping amounts of a drive value c (0..1): F over the first half of the
    // knob, D over the second.
    struct DriveAmounts { float first = 0.0f, second = 0.0f; };
    static DriveAmounts driveAmounts (float c) noexcept;

    VeltraneShaper();

    // Stores the sample rate and makes every character recompute on first use.
    void prepare (double sampleRate);
    void invalidateCaches() noexcept;
    // Every filter state back to rest (coefficients stay).
    void reset() noexcept;
    // The filter states of one character in every slot back to rest.
    void resetCharacter (int character) noexcept;

    // Shapes one sample of a slot: drive c and wet amount w are the per-sample
    // smoothed values. With no drive or no wet the filters do not run.
    float shapeSample (int slot, int character, float x, float c, float w) noexcept;

    // True when shapeSample returns its input untouched for these amounts.
    static bool isBypassed (float c, float w) noexcept { return w <= 0.000001f || c <= 0.000001f; }

    // The same for a run of samples of one slot at a constant drive and wet amount.
    void shapeBlock (int slot, int character, const float* input, float* output, int numSamples,
                     float c, float w) noexcept;

    // shapeBlock for several slots over the same run, pairs of slots side by side; the
    // same results as one shapeBlock per slot in the order given. Input and output of
    // a slot may be the same buffer; different slots may not share an output.
    void shapeBlocks (const int* slots, const float* const* inputs, float* const* outputs, int numSlotsToShape,
                      int character, int numSamples, float c, float w) noexcept;

    // A block of both paths of each channel at a constant drive and wet amount: slot k
    // (main) in place in main[k], slot k + 2 (detector) in place in detector[k]. A
    // detector entry may point at its main path, the two paths holding the same samples:
    // it keeps doing so where the detector slot is the main slot's twin (the twin follows
    // without running its filters), else the samples are first copied to spare[k].
    void shapePaths (float* const* main, float** detector, float* const* spare, int numChannels, int numSamples,
                     int character, float c, float w) noexcept;

    // True when slot b has slot a's coefficients, states and cache for the character,
    // so that with the same input it gives the same output.
    bool slotsMatch (int a, int b, int character) const noexcept;

    // After a shapeBlock of slot `from`, brings twin slot `to` to where the same
    // shapeBlock would have left it, without running its filters.
    void followSlot (int from, int to, int character, float c, float w) noexcept;

    // Reads the character, rounded (halves to even) and clamped.
    static int characterIndex (float raw) noexcept;

private:
    enum Position { hp0, p0, hp1, p1a, p1b, p1c, s1, p2, s3, numPositions };

    // The filter positions of a character: [first, end), in processing order.
    static constexpr std::pair<int, int> positionsOf (int character) noexcept
    {
        switch (character)
        {
            case ohYeah:      return { hp0, p0 + 1 };
            case roundMe:     return { hp1, s1 + 1 };
            case mudSlide:    return { p2, p2 + 1 };
            case freshBreeze: return { s3, s3 + 1 };
            default:          return { 0, 0 };
        }
    }

    using Filter = VeltraneBiquad<double>;

    // Slots shaped side by side in one pass.
    static constexpr int lanes = 4;

    template <int character>
    void runSlot (int slot, const float* input, float* output, int numSamples, float F, float w) noexcept;
    template <int character>
    void runSlots (const int* slots, const float* const* inputs, float* const* outputs, int count,
                   int numSamples, float F, float w) noexcept;

    void refresh (int slot, int character, float c, const DriveAmounts& amounts) noexcept;
    void design (int slot, Position position, const std::array<double, 6>& coefficients) noexcept;
    double clampFrequency (double frequency) const noexcept;
    const DriveAmounts& amountsFor (float c) noexcept;
    void refreshIfMoved (int slot, int character, float c, const DriveAmounts& amounts) noexcept;

    std::array<std::array<Filter, numPositions>, numSlots> filters;
    std::array<std::array<float, numSlots>, numCharacters> cachedDrive {};
    std::array<float, numCharacters> cachedRate {};

    float sampleRate = 44100.0f;

    // The last drive value and its amounts; consecutive samples usually share them.
    float amountsDrive = -1.0f;
    DriveAmounts amounts;
};
