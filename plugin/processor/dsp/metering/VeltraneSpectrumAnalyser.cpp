/*
 * Keeps two 4096-sample rings of the channel mean of input and output. Each block is written
 * through slot() and then moved past with advance(). takeWindowIfDue() decides when a hop has
 * passed and copies both rings, oldest sample first. analyseWindow() windows the copies, runs one
 * complex FFT for both sides, separates the two power spectra, and updateBands() turns each into
 * 256 smoothed band levels. The FFT state lives in an Analysis object that is created on first use
 * and dropped by releaseAnalysis().
 */
#include "processor/dsp/metering/VeltraneSpectrumAnalyser.h"

#include <algorithm>
#include <utility>
#include <cmath>

namespace
{
// Bins 0..numBins run from DC to half the rate; bin numBins is the highest one any band reads.
constexpr int numBins = VeltraneSpectrumAnalyser::ringLength / 2;
constexpr double lowestHz = 20.0;

// A full-scale sine's peak bin under the Hann window.
constexpr float fullScaleMagnitude = 1024.0f;
// These are the shares of the gap to the new band level covered per analysis. Rising from -60 dB
// toward -20 dB reaches -60 + 0.86 × 40 = -25.6 dB in one analysis, while a fall covers only 42%
// of its gap.
constexpr float riseRate = 0.86f;
constexpr float fallRate = 0.42f;
} // namespace

// The transform and its buffers, held only while something analyses.
struct VeltraneSpectrumAnalyser::Analysis
{
    Analysis()
    {
        // This is a symmetric Hann window (denominator N - 1) whose weights add up to about 2048.
        // A sine of amplitude 1 therefore puts about 1024 into its peak bin, which is the
        // fullScaleMagnitude that updateBands() divides by.
        for (size_t n = 0; n < window.size(); ++n)
            window[n] = (float) (0.5 - 0.5 * std::cos (2.0 * juce::MathConstants<double>::pi * (double) n
                                                       / (double) (ringLength - 1)));
    }

    juce::dsp::FFT fft { fftOrder };
    std::array<float, ringLength> window {};

    // Both sides go through one complex transform, input as the real part and output as
    // the imaginary part; afterwards `packed` holds each side's squared bin magnitudes.
    std::array<float, 2 * ringLength> packed {};
    // The split into two spectra reads only `transformed`, so `packed` can be overwritten with the
    // powers.
    std::array<float, 2 * ringLength> transformed {};

    Window own; // analyseIfDue's copy
};

VeltraneSpectrumAnalyser::VeltraneSpectrumAnalyser()
{
    prepare (48000.0);
    // prepare() at 48 kHz sets a hop of 480 samples; this line replaces it with 1024 until the
    // next prepare().
    hop = 1024;
}

VeltraneSpectrumAnalyser::~VeltraneSpectrumAnalyser() = default;

void VeltraneSpectrumAnalyser::prepareAnalysis()
{
    if (analysis == nullptr)
        analysis = std::make_unique<Analysis>();
}

void VeltraneSpectrumAnalyser::releaseAnalysis() noexcept
{
    analysis.reset();
}

void VeltraneSpectrumAnalyser::prepare (double sampleRate) noexcept
{
    sampleRate = std::max (sampleRate, 1.0);
    // A hop is 10 ms, for example 480 samples at 48 kHz.
    hop = std::max (1, (int) std::lrint (0.01 * sampleRate));

    const double highestHz = std::min (0.48 * sampleRate, 20000.0);
    // At 48 kHz highestHz is 20000 and g = ln 1000 ≈ 6.91. Band i is centred on 20 × 1000^(i/255)
    // Hz, with its edges halfway between neighbouring centres on the log scale.
    const double g = std::log (highestHz / lowestHz);
    const double binsPerHz = ringLength / sampleRate;
    const auto edge = [g] (double position) { return lowestHz * std::exp (g * position / (numBands - 1)); };

    for (int i = 0; i < numBands; ++i)
    {
        const double low = i == 0 ? lowestHz : edge (i - 0.5);
        const double high = i == numBands - 1 ? highestHz : edge (i + 0.5);
        // Bin 0 (DC) is skipped, and each range keeps at least one bin. Flooring the low edge and
        // ceiling the high edge make neighbouring ranges share bins. Example at 48 kHz (0.0853
        // bins per Hz): band 0 covers 20 to about 20.3 Hz, which is bins 1 to 2.
        const int first = std::min (std::max ((int) std::floor (low * binsPerHz), 1), numBins);
        const int last = std::min (std::max ((int) std::ceil (high * binsPerHz), first), numBins);
        bandBins[(size_t) i] = { first, last };
    }

    clear();
}

void VeltraneSpectrumAnalyser::clear() noexcept
{
    for (auto& side : sides)
    {
        side.ring.fill (0.0f);
        side.smoothed.fill (floorDb);
    }

    writePosition = 0;
    totalWritten = 0;
    sinceAnalysis = 0;
    // The release ordering pairs with the acquire load in clearCount().
    clears.fetch_add (1, std::memory_order_release);
}

void VeltraneSpectrumAnalyser::writeInputMean (const float* const* channels, int numChannels, int numSamples) noexcept
{
    writeMean (sides[inputSide].ring, channels, numChannels, numSamples);
}

void VeltraneSpectrumAnalyser::writeOutputMean (const float* const* channels, int numChannels, int numSamples) noexcept
{
    writeMean (sides[outputSide].ring, channels, numChannels, numSamples);
}

void VeltraneSpectrumAnalyser::writeMean (std::array<float, ringLength>& ring, const float* const* channels,
                                          int numChannels, int numSamples) noexcept
{
    // With no channels these slots keep their old samples, even if advance() then moves past them.
    if (numChannels <= 0)
        return;

    const float scale = 1.0f / (float) numChannels;

    for (int j = 0; j < numSamples; ++j)
    {
        float sum = 0.0f;

        for (int ch = 0; ch < numChannels; ++ch)
            sum += channels[ch][j];

        // Writes at writePosition + j without moving writePosition. A block longer than 4096
        // samples wraps, so only its last 4096 remain.
        ring[slot (j)] = sum * scale;
    }
}

void VeltraneSpectrumAnalyser::advance (int numSamples) noexcept
{
    if (numSamples <= 0)
        return;

    // ringLength is a power of two, so the mask wraps the position. writePosition then names the
    // oldest sample, the next one to be overwritten.
    writePosition = (writePosition + numSamples) & ringMask;
    totalWritten += (std::uint64_t) numSamples;
    sinceAnalysis += (std::uint64_t) numSamples;
}

bool VeltraneSpectrumAnalyser::analyseIfDue()
{
    prepareAnalysis();

    if (! takeWindowIfDue (&analysis->own))
        return false;

    analyseWindow (analysis->own);
    return true;
}

bool VeltraneSpectrumAnalyser::takeWindowIfDue (Window* taken) noexcept
{
    // Nothing is due until 4096 samples have been written since the last clear, so no window
    // contains the zeros that clear() left.
    if (totalWritten < (std::uint64_t) ringLength || sinceAnalysis < (std::uint64_t) hop)
        return false;

    // Keeping the remainder holds the hops on a fixed grid. With a 480-sample hop and 512-sample
    // blocks, 32 samples carry over, and several missed hops still give only one window.
    sinceAnalysis %= (std::uint64_t) hop;

    if (taken != nullptr)
    {
        // Oldest sample first.
        const auto start = (size_t) writePosition;
        // First come the tail samples from the oldest one to the end of the ring, then the start
        // samples from its beginning.
        const auto tail = (size_t) ringLength - start;

        for (auto [ring, copy] : { std::pair { &sides[inputSide].ring, &taken->input },
                                   std::pair { &sides[outputSide].ring, &taken->output } })
        {
            std::copy_n (ring->begin() + (long) start, tail, copy->begin());
            std::copy_n (ring->begin(), start, copy->begin() + (long) tail);
        }

        taken->clears = clears.load (std::memory_order_relaxed);
    }

    return true;
}

void VeltraneSpectrumAnalyser::analyseWindow (const Window& taken)
{
    prepareAnalysis();
    auto& work = *analysis;
    transformBoth (work, taken.input.data(), taken.output.data());
    // Input powers fill `packed` from index 0 and output powers from index ringLength.
    updateBands (work.packed.data(), sides[inputSide].smoothed);
    updateBands (work.packed.data() + ringLength, sides[outputSide].smoothed);
}

void VeltraneSpectrumAnalyser::transformBoth (Analysis& work, const float* input, const float* output) noexcept
{
    using Complex = juce::dsp::Complex<float>;
    // Each pair of floats is one complex value, so each array holds ringLength complex values.
    auto* z = reinterpret_cast<Complex*> (work.packed.data());
    auto* spectrum = reinterpret_cast<Complex*> (work.transformed.data());

    for (int n = 0; n < ringLength; ++n)
        z[n] = { input[n] * work.window[(size_t) n], output[n] * work.window[(size_t) n] };

    // Forward transform of the packed signal into `transformed`.
    work.fft.perform (z, spectrum, false);

    // With Z = X + jY for real x and y: X[k] = (Z[k] + conj Z[N-k]) / 2 and
    // Y[k] = (Z[k] - conj Z[N-k]) / 2j.
    float* inputPower = work.packed.data();
    float* outputPower = work.packed.data() + ringLength;

    for (int k = 0; k <= numBins; ++k)
    {
        const auto a = spectrum[k];
        // For k = 0 the mask maps N - k back to bin 0.
        const auto b = spectrum[(ringLength - k) & ringMask];
        const float sumRe = a.real() + b.real(), sumIm = a.imag() - b.imag();
        const float differenceRe = a.real() - b.real(), differenceIm = a.imag() + b.imag();
        inputPower[k] = 0.25f * (sumRe * sumRe + sumIm * sumIm);
        // Dividing by 2j only rotates Y, so its squared magnitude is the squared magnitude of the
        // difference terms divided by 4.
        outputPower[k] = 0.25f * (differenceRe * differenceRe + differenceIm * differenceIm);
    }
}

void VeltraneSpectrumAnalyser::updateBands (const float* power, std::array<float, numBands>& smoothed) const noexcept
{
    for (int i = 0; i < numBands; ++i)
    {
        const auto range = bandBins[(size_t) i];
        // The range is inclusive, hence the + 1. The loudest power is turned into a magnitude
        // relative to full scale: magnitude 102.4 gives 0.1, or -20 dB, and the result is clamped
        // to -60..0.
        const float loudest = *std::max_element (power + range.low, power + range.high + 1);
        const float level = std::sqrt (loudest) / fullScaleMagnitude;
        const float db = level > 0.0f ? std::min (std::max (20.0f * std::log10 (level), floorDb), 0.0f) : floorDb;

        auto& s = smoothed[(size_t) i];
        s += (s < db ? riseRate : fallRate) * (db - s);
    }
}
