#include "support/ProcessorHarness.h"
#include "processor/parameters/VeltraneParameterIds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace ids = VeltraneParameterIds;

namespace
{
constexpr float notANumber = std::numeric_limits<float>::quiet_NaN();
constexpr float infinity = std::numeric_limits<float>::infinity();

// Every stage in the signal: drive, filters on both paths, both compressors working,
// parallel mix, and the analytics view so that the spectra and histories run too.
void engageEverything (ProcessorHarness& h)
{
    h.set (ids::inputDrive, 70.0f);
    h.set (ids::driveType, 1.0f);
    h.set (ids::inputHP, 80.0f);
    h.set (ids::inputLP, 12000.0f);
    h.set (ids::outputHP, 40.0f);
    h.set (ids::outputLP, 15000.0f);
    h.set (ids::compressorAThreshold, 0.2f);
    h.set (ids::compressorARatio, 3.0f);
    h.set (ids::compressorBThreshold, 0.3f);
    h.set (ids::compressorBAutoMakeup, 1.0f);
    h.set (ids::mix, 70.0f);
    h.prepare();
}

bool allFinite (const juce::AudioBuffer<float>& b, int from, int to)
{
    for (int ch = 0; ch < b.getNumChannels(); ++ch)
        for (int i = from; i < to; ++i)
            if (! std::isfinite (b.getSample (ch, i)))
                return false;
    return true;
}

std::vector<float> snapshot (VeltraneAudioProcessor& processor)
{
    processor.finishSpectrumAnalysis();
    const auto& p = processor.published();
    std::vector<float> values;
    for (int side = 0; side < 2; ++side)
        for (int ch = 0; ch < 2; ++ch)
            values.insert (values.end(), { p.blockPeakDb[side][ch].load(), p.peakHoldDb[side][ch].load(), p.vuLevelDb[side][ch].load() });
    for (auto* v : { &p.gainReductionDb[0], &p.gainReductionDb[1], &p.momentaryLufs, &p.shortTermLufs,
                     &p.integratedLufs, &p.maxSamplePeakDb, &p.maxTruePeakDb })
        values.push_back (v->load());
    for (int side = 0; side < 2; ++side)
        for (auto& band : p.spectrumDb[side])
            values.push_back (band.load());
    return values;
}
} // namespace

// Bad samples of each kind, in one channel or both, as a lone sample or a whole block:
// the processor hears NaN and infinity as silence and holds a finite sample of any size
// at +96 dBFS. Its output, finite everywhere (also through the host bypass), and every
// meter match, bit for bit, those of a twin that got true zeros, or samples of 65536, in
// their place.
TEST (NonFiniteInputTest, BadSamplesAreHeardAsSilenceOrHeldAtTheGuard)
{
    struct Case
    {
        const char* name;
        float value, heardAs;
        int channel; // -1: both
        int start, length;
        bool hostBypassed = false;
    };

    constexpr float largest = std::numeric_limits<float>::max(), guard = 65536.0f;
    const Case cases[] = {
        { "one NaN", notANumber, 0.0f, 0, 3000, 1 },
        { "positive infinity", infinity, 0.0f, 1, 1234, 1 },
        { "negative infinity in both", -infinity, 0.0f, -1, 5000, 1 },
        { "a block of NaN", notANumber, 0.0f, -1, 4096, 512 },
        { "NaN at the block edge", notANumber, 0.0f, 0, 2047, 2 },
        { "just above the square root of the float range", 1.9e19f, guard, 0, 3000, 1 },
        { "the largest float in both channels", largest, guard, -1, 3000, 1 },
        { "the most negative float", -largest, -guard, 1, 1234, 1 },
        { "a block at 1e30", 1.0e30f, guard, -1, 4096, 512 },
        { "the largest float through the host bypass", largest, guard, -1, 3000, 1, true },
    };

    const int length = 48000 / 2;
    const auto signal = signals::sine (2, length, 220.0, 48000.0, 0.5f);

    for (const auto& c : cases)
    {
        ProcessorHarness poisoned, clean;
        for (auto* h : { &poisoned, &clean })
        {
            engageEverything (*h);
            h->processor().requests().analyticsActive = true;
        }

        auto bad = signal, replaced = signal;
        for (int ch = 0; ch < 2; ++ch)
        {
            if (c.channel >= 0 && ch != c.channel)
                continue;
            for (int i = c.start; i < c.start + c.length; ++i)
            {
                bad.setSample (ch, i, c.value);
                replaced.setSample (ch, i, c.heardAs);
            }
        }

        const auto out = poisoned.run (bad, c.hostBypassed);
        const auto reference = clean.run (replaced, c.hostBypassed);

        EXPECT_TRUE (allFinite (out, 0, length)) << c.name;

        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < length; ++i)
                ASSERT_EQ (out.getSample (ch, i), reference.getSample (ch, i)) << c.name << ", channel " << ch << " sample " << i;

        const auto readings = snapshot (poisoned.processor());
        EXPECT_EQ (readings, snapshot (clean.processor())) << c.name;
        EXPECT_TRUE (std::all_of (readings.begin(), readings.end(), [] (float v) { return std::isfinite (v); })) << c.name;
    }
}

// A block of NaN through the chain, or through the host bypass into the raw-input
// delay: within 2f samples plus one block of finite input the output is finite again,
// carries the signal, and the meters read finite values.
TEST (NonFiniteInputTest, RecoversWithinTheLatencyPlusOneBlock)
{
    for (const bool hostBypassed : { false, true })
    {
        ProcessorHarness h;
        engageEverything (h);
        auto& p = h.processor();
        p.requests().analyticsActive = true;

        juce::AudioBuffer<float> nans (2, 512);
        for (int ch = 0; ch < 2; ++ch)
            juce::FloatVectorOperations::fill (nans.getWritePointer (ch), notANumber, 512);
        h.run (nans, hostBypassed);

        const auto out = h.run (signals::sine (2, 48000, 330.0, 48000.0, 0.5f));
        const int recovered = p.getLatencySamples() + h.blockSize;

        EXPECT_TRUE (allFinite (out, recovered, out.getNumSamples())) << hostBypassed;
        EXPECT_GT (signals::rms (out, 0, recovered, 4800), 0.01) << hostBypassed;

        for (float value : snapshot (p))
            EXPECT_TRUE (std::isfinite (value)) << hostBypassed;
        EXPECT_GT (p.published().blockPeakDb[1][0].load(), -60.0f) << hostBypassed;
    }
}

// Once the input is normal again the chain comes back to what a twin that never got the
// huge samples puts out, as its compressors release: a detector driven to +96 dBFS falls
// 4.3 dB per release time constant (0.1 s here), compressor B's automatic make-up follows
// over its own 0.25 s.
TEST (NonFiniteInputTest, TheChainRecoversFromHugeSamplesAsItsCompressorsRelease)
{
    const int length = 48000 * 4, at = 12000, burst = 512;
    const auto signal = signals::sine (2, length, 220.0, 48000.0, 0.5f);
    ProcessorHarness poisoned, clean;
    for (auto* h : { &poisoned, &clean })
        engageEverything (*h);

    auto bad = signal, silent = signal;
    for (int ch = 0; ch < 2; ++ch)
        for (int i = at; i < at + burst; ++i)
        {
            bad.setSample (ch, i, 1.0e30f);
            silent.setSample (ch, i, 0.0f);
        }

    const auto out = poisoned.run (bad);
    const auto reference = clean.run (silent);

    int recovered = 0;
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < length; ++i)
            if (! (std::abs (out.getSample (ch, i) - reference.getSample (ch, i)) <= 1.0e-3f))
                recovered = std::max (recovered, i + 1);

    const double seconds = (recovered - at - burst) / 48000.0;
    std::cout << "[ figures  ] 10 ms at 1e30: back within 0.001 of the clean output after " << seconds << " s" << std::endl;
    EXPECT_LT (seconds, 3.25);
    EXPECT_TRUE (allFinite (out, 0, length));
}
