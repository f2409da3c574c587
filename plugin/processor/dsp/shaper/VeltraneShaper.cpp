// First: its warning setting must precede the filter templates.
#include "processor/dsp/chain/VeltraneDoubleLanes.h"
#include "processor/dsp/shaper/VeltraneShaper.h"
#include "processor/dsp/filters/VeltraneBiquadDesign.h"
#include "processor/dsp/maths/VeltraneParameterReading.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float driveRefreshStep = 0.005f;
constexpr float rateRefreshStep = 0.5f;

float smoothstep (float t) noexcept
{
    return t * t * (3.0f - 2.0f * t);
}

// "MUD SLIDE": one peak that follows the drive directly.
struct PeakSetting { double frequency, gainDb, q; };

PeakSetting mudSlidePeak (float c) noexcept
{
    if (c <= 0.5f)
    {
        const double gain = -2.0 * smoothstep (std::min (100.0f * c, 1.0f));
        const double frequency = c < 0.01f ? 100.0 : 100.0 + 300.0 * std::min ((c - 0.01f) / 0.49f, 1.0f);
        return { frequency, gain, 1.0 };
    }

    const double s = smoothstep (std::clamp (100.0f * (c - 0.5f), 0.0f, 1.0f));
    return { 400.0 - 600.0 * (c - 0.5f), -2.0 - 2.0 * s, 1.0 + 0.8 * s };
}
} // namespace

VeltraneShaper::DriveAmounts VeltraneShaper::driveAmounts (float c) noexcept
{
    c = std::clamp (c, 0.0f, 1.0f);
    return { smoothstep (std::clamp (2.0f * c, 0.0f, 1.0f)),
             std::pow (smoothstep (std::clamp (2.0f * c - 1.0f, 0.0f, 1.0f)), 1.6f) };
}

int VeltraneShaper::characterIndex (float raw) noexcept
{
    return VeltraneParameterReading::choiceIndex (raw, numCharacters);
}

VeltraneShaper::VeltraneShaper()
{
    invalidateCaches();
}

void VeltraneShaper::prepare (double rate)
{
    sampleRate = (float) rate;
    invalidateCaches();
}

void VeltraneShaper::invalidateCaches() noexcept
{
    for (auto& character : cachedDrive)
        character.fill (-1.0f);

    cachedRate.fill (-1.0f);
}

void VeltraneShaper::reset() noexcept
{
    for (int character = 0; character < numCharacters; ++character)
        resetCharacter (character);
}

void VeltraneShaper::resetCharacter (int character) noexcept
{
    const auto [first, end] = positionsOf (character);

    for (auto& slot : filters)
        for (int position = first; position < end; ++position)
            slot[(size_t) position].reset();
}

const VeltraneShaper::DriveAmounts& VeltraneShaper::amountsFor (float c) noexcept
{
    if (c != amountsDrive)
    {
        amounts = driveAmounts (c);
        amountsDrive = c;
    }

    return amounts;
}

float VeltraneShaper::shapeSample (int slot, int character, float x, float c, float w) noexcept
{
    c = std::clamp (c, 0.0f, 1.0f);

    if (isBypassed (c, w))
        return x;

    const auto& a = amountsFor (c);
    refreshIfMoved (slot, character, c, a);

    auto& f = filters[(size_t) slot];
    const double in = x, F = a.first;
    double y = in;

    switch (character)
    {
        case ohYeah:
        {
            const double h = f[hp0].processSample (in);
            y = f[p0].processSample (in + F * (h - in));
            break;
        }
        case roundMe:
        {
            const double h = f[hp1].processSample (in);
            const double v = in + F * (h - in);
            y = f[s1].processSample (f[p1c].processSample (f[p1b].processSample (f[p1a].processSample (v))));
            break;
        }
        case mudSlide:
            y = f[p2].processSample (in);
            break;
        case freshBreeze:
            y = f[s3].processSample (in);
            break;
        default:
            break;
    }

    return (float) (in + (double) std::min (w, 1.0f) * (y - in));
}

void VeltraneShaper::refreshIfMoved (int slot, int character, float c, const DriveAmounts& a) noexcept
{
    const float fs = sampleRate;

    if (std::abs (cachedDrive[(size_t) character][(size_t) slot] - c) >= driveRefreshStep
        || std::abs (cachedRate[(size_t) character] - fs) > rateRefreshStep)
    {
        refresh (slot, character, c, a);
        cachedDrive[(size_t) character][(size_t) slot] = c;
        cachedRate[(size_t) character] = fs;
    }
}

void VeltraneShaper::shapeBlock (int slot, int character, const float* input, float* output, int numSamples,
                                 float c, float w) noexcept
{
    shapeBlocks (&slot, &input, &output, 1, character, numSamples, c, w);
}

VELTRANE_LANE_VARIANTS
void VeltraneShaper::shapeBlocks (const int* slots, const float* const* inputs, float* const* outputs, int numSlotsToShape,
                                  int character, int numSamples, float c, float w) noexcept
{
    c = std::clamp (c, 0.0f, 1.0f);

    if (isBypassed (c, w) || numSamples <= 0 || character < 0 || character >= numCharacters)
    {
        for (int i = 0; i < numSlotsToShape; ++i)
            if (inputs[i] != outputs[i])
                std::copy (inputs[i], inputs[i] + std::max (numSamples, 0), outputs[i]);
        return;
    }

    // With c constant only the first sample can trigger a refresh; the rest of the run
    // keeps its coefficients in registers.
    const auto a = amountsFor (c);

    for (int i = 0; i < numSlotsToShape; ++i)
        refreshIfMoved (slots[i], character, c, a);

    // Up to four slots at a time run their filters side by side, one slot per lane.
    for (int i = 0; i < numSlotsToShape; i += lanes)
    {
        const int count = std::min (lanes, numSlotsToShape - i);

        switch (character)
        {
            case ohYeah:      runSlots<ohYeah> (slots + i, inputs + i, outputs + i, count, numSamples, a.first, w); break;
            case roundMe:     runSlots<roundMe> (slots + i, inputs + i, outputs + i, count, numSamples, a.first, w); break;
            case mudSlide:    runSlots<mudSlide> (slots + i, inputs + i, outputs + i, count, numSamples, a.first, w); break;
            case freshBreeze: runSlots<freshBreeze> (slots + i, inputs + i, outputs + i, count, numSamples, a.first, w); break;
            default: break;
        }
    }
}

namespace
{
using Lanes = VeltraneLanes4;

using LaneBiquad = VeltraneBiquadKernel<Lanes>;

// One sample through a character's chain and the wet blend: the same steps as
// shapeSample, on one slot or on one slot per lane.
template <int character, typename Sample, typename Chain>
Sample throughChain (Chain& k, Sample x, Sample F, Sample wet) noexcept
{
    Sample y;

    if constexpr (character == VeltraneShaper::ohYeah)
    {
        const Sample h = k[0].processSample (x);
        y = k[1].processSample (x + F * (h - x));
    }
    else if constexpr (character == VeltraneShaper::roundMe)
    {
        const Sample h = k[0].processSample (x);
        const Sample v = x + F * (h - x);
        y = k[4].processSample (k[3].processSample (k[2].processSample (k[1].processSample (v))));
    }
    else
    {
        y = k[0].processSample (x);
    }

    return x + wet * (y - x);
}
} // namespace

template <int character>
void VeltraneShaper::runSlot (int slot, const float* input, float* output, int numSamples, float F, float w) noexcept
{
    constexpr auto positions = positionsOf (character);
    constexpr auto first = (std::size_t) positions.first;
    constexpr auto chainLength = (std::size_t) (positions.second - positions.first);
    const float wet = std::min (w, 1.0f);
    auto& f = filters[(size_t) slot];

    std::array<Filter::Kernel, chainLength> k;

    for (std::size_t p = 0; p < chainLength; ++p)
        k[p] = f[first + p].kernel();

    for (int j = 0; j < numSamples; ++j)
        output[j] = (float) throughChain<character> (k, (double) input[j], (double) F, (double) wet);

    for (std::size_t p = 0; p < chainLength; ++p)
        f[first + p].store (k[p]);
}

template <int character>
void VeltraneShaper::runSlots (const int* slots, const float* const* inputs, float* const* outputs, int count,
                               int numSamples, float F, float w) noexcept
{
    constexpr auto positions = positionsOf (character);
    constexpr auto first = (std::size_t) positions.first;
    constexpr auto chainLength = (std::size_t) (positions.second - positions.first);
    if (count == 1)
    {
        runSlot<character> (slots[0], inputs[0], outputs[0], numSamples, F, w);
        return;
    }

    const double dryWet = std::min (w, 1.0f);
    const Lanes f { F, F, F, F }, wet { dryWet, dryWet, dryWet, dryWet };

    // The filters of each slot in its own lane; unused lanes run on silence.
    std::array<LaneBiquad, chainLength> chain {};

    for (int i = 0; i < count; ++i)
        for (std::size_t p = 0; p < chainLength; ++p)
            filters[(size_t) slots[i]][first + p].loadLane (chain[p], i);

    for (int j = 0; j < numSamples; ++j)
    {
        Lanes x {};

        for (int i = 0; i < count; ++i)
            x[i] = (double) inputs[i][j];

        const Lanes out = throughChain<character> (chain, x, f, wet);

        for (int i = 0; i < count; ++i)
            outputs[i][j] = (float) out[i];
    }

    for (int i = 0; i < count; ++i)
        for (std::size_t p = 0; p < chainLength; ++p)
            filters[(size_t) slots[i]][first + p].storeLane (chain[p], i);
}

void VeltraneShaper::shapePaths (float* const* main, float** detector, float* const* spare, int numChannels,
                                 int numSamples, int character, float c, float w) noexcept
{
    // A detector slot in the main slot's state with the same input follows it exactly;
    // every other slot is shaped in one pass.
    bool twins[2] = { false, false };
    int slots[numSlots] {};
    const float* ins[numSlots] {};
    float* outs[numSlots] {};
    int count = 0;

    for (int k = 0; k < numChannels; ++k)
    {
        const bool shared = detector[k] == main[k];
        twins[k] = slotsMatch (k, k + 2, character)
                && (shared || std::equal (main[k], main[k] + numSamples, detector[k]));

        if (shared && ! twins[k])
        {
            std::copy (main[k], main[k] + numSamples, spare[k]);
            detector[k] = spare[k];
        }

        slots[count] = k;
        ins[count] = main[k];
        outs[count++] = main[k];
    }

    for (int k = 0; k < numChannels; ++k)
    {
        if (! twins[k])
        {
            slots[count] = k + 2;
            ins[count] = detector[k];
            outs[count++] = detector[k];
        }
    }

    shapeBlocks (slots, ins, outs, count, character, numSamples, c, w);

    for (int k = 0; k < numChannels; ++k)
    {
        if (twins[k])
        {
            followSlot (k, k + 2, character, c, w);
            detector[k] = main[k];
        }
    }
}

bool VeltraneShaper::slotsMatch (int a, int b, int character) const noexcept
{
    if (cachedDrive[(size_t) character][(size_t) a] != cachedDrive[(size_t) character][(size_t) b])
        return false;

    const auto [first, end] = positionsOf (character);

    for (int position = first; position < end; ++position)
        if (! filters[(size_t) a][(size_t) position].matches (filters[(size_t) b][(size_t) position]))
            return false;

    return true;
}

void VeltraneShaper::followSlot (int from, int to, int character, float c, float w) noexcept
{
    c = std::clamp (c, 0.0f, 1.0f);

    if (isBypassed (c, w))
        return;

    // The caches matched, so this recomputes exactly when the main slot did.
    refreshIfMoved (to, character, c, amountsFor (c));

    const auto [first, end] = positionsOf (character);

    for (int position = first; position < end; ++position)
        filters[(size_t) to][(size_t) position].copyStateFrom (filters[(size_t) from][(size_t) position]);
}

double VeltraneShaper::clampFrequency (double frequency) const noexcept
{
    // Keeps every frequency below half the sample rate at low rates.
    return std::min (frequency, 0.49 * (double) sampleRate);
}

void VeltraneShaper::design (int slot, Position position, const std::array<double, 6>& c) noexcept
{
    // In place: the audio thread never allocates here. The filter keeps its state.
    filters[(size_t) slot][(size_t) position].redesign (c);
}

void VeltraneShaper::refresh (int slot, int character, float c, const DriveAmounts& a) noexcept
{
    namespace bd = VeltraneBiquadDesign;
    const double fs = sampleRate;
    const double F = a.first, D = a.second;
    const auto hz = [this] (double f) { return clampFrequency (f); };

    switch (character)
    {
        case ohYeah:
            design (slot, hp0, bd::highPass (hz (60.0 + 12.0 * D), fs));
            design (slot, p0, bd::peak (hz (115.0 + 20.0 * D), fs, 5.5 * F + 5.5 * D, 1.2));
            break;
        case roundMe:
            design (slot, hp1, bd::highPass (hz (45.0 + 10.0 * D), fs));
            design (slot, p1a, bd::peak (hz (60.0 + 12.0 * D), fs, 6.0 * F + 6.0 * D, 0.75));
            design (slot, p1b, bd::peak (hz (180.0 + 50.0 * D), fs, -1.5 * D - 1.5 * F, 0.8));
            design (slot, p1c, bd::peak (hz (10000.0 + 2000.0 * D), fs, 0.6 * D + 0.4 * F, 0.7));
            design (slot, s1, bd::highShelf (hz (20000.0), fs, -0.2 * D - 0.1 * F, 0.7));
            break;
        case mudSlide:
        {
            const auto p = mudSlidePeak (c);
            design (slot, p2, bd::peak (hz (p.frequency), fs, p.gainDb, p.q));
            break;
        }
        case freshBreeze:
            design (slot, s3, bd::highShelf (hz (10000.0 * std::pow (1.5, D)), fs, 4.0 * F + 6.0 * D, 0.707));
            break;
        default:
            break;
    }
}
