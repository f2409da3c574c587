/*
 * Tests a spectrum analyser that fills input and output rings, analyses them on a hop schedule and
 * reports smoothed band levels in dB for each side. The Analyser helper writes both signals sample
 * by sample within a block, advances by the block length and then calls analyseIfDue, counting the
 * analyses performed. Every test repeats that order: write, advance, analyse. Cases cover the
 * level and leakage of tones, channel averaging, when analyses fall, the rise and fall of
 * smoothing, where the window lies over the ring, and how bands map onto FFT bins.
 */
#include "processor/dsp/metering/VeltraneSpectrumAnalyser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace
{
constexpr double twoPi = 6.283185307179586;
constexpr int ringLength = VeltraneSpectrumAnalyser::ringLength;
constexpr int numBands = VeltraneSpectrumAnalyser::numBands;

std::vector<float> sine (int length, double frequency, double peakDbfs, double rate)
{
    std::vector<float> x ((size_t) length);
    const double amplitude = std::pow (10.0, peakDbfs / 20.0);

    for (int j = 0; j < length; ++j)
        x[(size_t) j] = (float) (amplitude * std::sin (twoPi * frequency * j / rate + 0.3));

    return x;
}

// Band whose nominal centre is closest to `frequency`.
int bandAt (double frequency, double rate)
{
    // Bands are spaced logarithmically from 20 Hz (band 0) to the lower of 0.48 fs and 20 kHz (the
    // last band); at 48 kHz, 1000 Hz lands ln 50 / ln 1000 ≈ 0.57 of the way up.
    const double highest = std::min (0.48 * rate, 20000.0);
    return (int) std::lrint ((numBands - 1) * std::log (frequency / 20.0) / std::log (highest / 20.0));
}

struct Analyser
{
    std::unique_ptr<VeltraneSpectrumAnalyser> analyser = std::make_unique<VeltraneSpectrumAnalyser>();
    // Counts the analyseIfDue calls that returned true.
    int analyses = 0;

    explicit Analyser (double rate) { analyser->prepare (rate); }

    // Feeds [begin, end) of both signals block by block, asking for an analysis after each.
    void run (const std::vector<float>& input, const std::vector<float>& output, int blockSize, int begin = 0,
              int end = -1)
    {
        // A negative end means the whole signal.
        if (end < 0)
            end = (int) input.size();

        for (int start = begin; start < end; start += blockSize)
        {
            // The last block may be shorter than blockSize.
            const int n = std::min (blockSize, end - start);

            for (int j = 0; j < n; ++j)
            {
                // j is the position within the current block; advance then commits all n samples
                // at once.
                analyser->writeInput (j, input[(size_t) (start + j)]);
                analyser->writeOutput (j, output[(size_t) (start + j)]);
            }

            analyser->advance (n);
            // One call per block, so a block spanning several hops still brings at most one
            // analysis.
            analyses += analyser->analyseIfDue() ? 1 : 0;
        }
    }

    void run (const std::vector<float>& signal, int blockSize, int begin = 0, int end = -1)
    {
        run (signal, signal, blockSize, begin, end);
    }

    float band (int side, int index) const { return analyser->spectrum (side)[index]; }

    // True when every band on both sides equals floorDb, as before the first analysis and after
    // clear.
    bool allAtFloor() const
    {
        for (int side = 0; side < VeltraneSpectrumAnalyser::numSides; ++side)
            for (int i = 0; i < numBands; ++i)
                if (band (side, i) != VeltraneSpectrumAnalyser::floorDb)
                    return false;

        return true;
    }
};
} // namespace

struct ToneCase
{
    // The -200 cases check that a silent side reads the -60 floor while the other side is at full
    // scale.
    double rate, frequency, inputDbfs, outputDbfs;
};

class SpectrumTone : public ::testing::TestWithParam<ToneCase> {};

// The Hann window's scalloping costs up to 1.4 dB between bins. A loud side must not
// leak into a silent one.
TEST_P (SpectrumTone, ReadsItsLevelInTheBandAtItsFrequencyOnEachSide)
{
    const auto p = GetParam();
    const int length = (int) (0.3 * p.rate);
    Analyser a (p.rate);
    a.run (sine (length, p.frequency, p.inputDbfs, p.rate), sine (length, p.frequency, p.outputDbfs, p.rate), 512);

    const int band = bandAt (p.frequency, p.rate);
    // Readings under -60 dB are expected at -60; the 1.5 dB tolerance covers scalloping.
    EXPECT_NEAR (a.band (VeltraneSpectrumAnalyser::inputSide, band), std::max (p.inputDbfs, -60.0), 1.5);
    EXPECT_NEAR (a.band (VeltraneSpectrumAnalyser::outputSide, band), std::max (p.outputDbfs, -60.0), 1.5);

    const double highest = std::min (0.48 * p.rate, 20000.0);

    // Bands three octaves below and above must stay under -55 dB, with the upper probe capped at
    // 0.9 of the top: 125 Hz and 8 kHz for a 1 kHz tone, but 18 kHz rather than 40 kHz for 5 kHz
    // at 44.1 kHz.
    for (int far : { bandAt (p.frequency / 8.0, p.rate), bandAt (std::min (p.frequency * 8.0, 0.9 * highest), p.rate) })
        EXPECT_LT (a.band (VeltraneSpectrumAnalyser::inputSide, far), -55.0f) << far;
}

INSTANTIATE_TEST_SUITE_P (SpectrumCases, SpectrumTone,
                          ::testing::Values (ToneCase { 48000.0, 1000.0, 0.0, -20.0 },
                                             ToneCase { 48000.0, 1000.0, -20.0, 0.0 },
                                             ToneCase { 44100.0, 5000.0, -6.0, -40.0 },
                                             ToneCase { 96000.0, 400.0, -12.0, -3.0 },
                                             ToneCase { 48000.0, 3000.0, 0.0, -200.0 },
                                             ToneCase { 48000.0, 3000.0, -200.0, 0.0 }));

TEST (SpectrumLevels, AboveFullScaleAreClampedToZero)
{
    Analyser a (48000.0);
    a.run (sine (24000, 1000.0, 12.0, 48000.0), 480);
    const float level = a.band (VeltraneSpectrumAnalyser::inputSide, bandAt (1000.0, 48000.0));
    // A +12 dBFS sine must read no more than 0 dB and within 0.01 dB of it.
    EXPECT_LE (level, 0.0f);
    EXPECT_GT (level, -0.01f);
}

struct MeanCase
{
    // How many of the two channels are averaged into the input ring.
    int numChannels;
    // Sign applied to the right channel before averaging.
    float rightSign;
    float expectedDb;
};

class SpectrumChannels : public ::testing::TestWithParam<MeanCase> {};

TEST_P (SpectrumChannels, RingsHoldTheMeanOfTheChannels)
{
    const auto p = GetParam();
    const auto left = sine (12000, 1000.0, -20.0, 48000.0);
    auto right = left;

    for (auto& x : right)
        x *= p.rightSign;

    const float* channels[] = { left.data(), right.data() };
    auto analyser = std::make_unique<VeltraneSpectrumAnalyser>();
    analyser->prepare (48000.0);

    for (int start = 0; start < (int) left.size(); start += 480)
    {
        const float* block[] = { channels[0] + start, channels[1] + start };
        analyser->writeInputMean (block, p.numChannels, 480);
        // The output side always averages the left channel alone, giving a fixed -20 dB reference.
        analyser->writeOutputMean (block, 1, 480);
        analyser->advance (480);
        analyser->analyseIfDue();
    }

    const int band = bandAt (1000.0, 48000.0);
    EXPECT_NEAR (analyser->spectrum (VeltraneSpectrumAnalyser::inputSide)[band], p.expectedDb, 1.0);
    EXPECT_NEAR (analyser->spectrum (VeltraneSpectrumAnalyser::outputSide)[band], -20.0, 1.0);
}

INSTANTIATE_TEST_SUITE_P (SpectrumLayouts, SpectrumChannels,
                          ::testing::Values (MeanCase { 1, -1.0f, -20.0f }, MeanCase { 2, 1.0f, -20.0f },
                                             MeanCase { 2, -1.0f, -60.0f }));

// -------------------------------------------------------------------------------------------

TEST (SpectrumScheduling, NothingIsAnalysedBeforeTheRingIsFull)
{
    const auto tone = sine (3 * ringLength, 1000.0, 0.0, 48000.0);
    Analyser a (48000.0);

    for (int round = 0; round < 2; ++round)
    {
        // One sample short of a full ring: no analysis, and every band is still at floor.
        a.run (tone, 512, 0, ringLength - 1);
        EXPECT_EQ (a.analyses, 0);
        EXPECT_TRUE (a.allAtFloor());

        // The remaining sample fills the ring and brings the first analysis.
        a.run (tone, 512, ringLength - 1, ringLength);
        EXPECT_EQ (a.analyses, 1);
        EXPECT_GT (a.band (VeltraneSpectrumAnalyser::inputSide, bandAt (1000.0, 48000.0)), -20.0f);

        // A clear starts the count again.
        a.analyser->clear();
        // The second round replays samples from index 0, so it passes only if clear also restarts
        // the fill count.
        a.analyses = 0;
        EXPECT_TRUE (a.allAtFloor());
    }
}

// One analysis per call however many hops a block spans; the surplus carries over.
TEST (SpectrumScheduling, AnalysesAtMostOncePerCallEveryHop)
{
    auto analyser = std::make_unique<VeltraneSpectrumAnalyser>();
    analyser->prepare (48000.0);
    const int hop = 480;

    // Twice the ring in one call spans many hops but yields one analysis.
    analyser->advance (2 * ringLength);
    EXPECT_TRUE (analyser->analyseIfDue());
    EXPECT_FALSE (analyser->analyseIfDue());

    // With a 4096-sample ring and a 480-sample hop, 8192 % 480 = 32 samples already lie past a hop
    // boundary, so the next analysis needs 448 more.
    const int carried = (2 * ringLength) % hop;
    analyser->advance (hop - carried - 1);
    EXPECT_FALSE (analyser->analyseIfDue());
    analyser->advance (1);
    EXPECT_TRUE (analyser->analyseIfDue());

    analyser->advance (hop - 1);
    EXPECT_FALSE (analyser->analyseIfDue());
    analyser->advance (1);
    EXPECT_TRUE (analyser->analyseIfDue());
}

// The hop counter runs from the clear, so the first analysis comes with the 4096th sample.
TEST (SpectrumScheduling, HopIsTenMillisecondsAfterPrepareAnd1024Before)
{
    // Not yet prepared, so the first check runs with the default hop of 1024.
    auto analyser = std::make_unique<VeltraneSpectrumAnalyser>();
    const auto expectHop = [&analyser] (int hop)
    {
        analyser->advance (ringLength);
        EXPECT_TRUE (analyser->analyseIfDue());
        // The next boundary lies ringLength % hop samples past the ring: at 44.1 kHz, 4096 % 441 =
        // 127, so 313 more samples fall short and the 314th is due.
        analyser->advance (hop - ringLength % hop - 1);
        EXPECT_FALSE (analyser->analyseIfDue());
        analyser->advance (1);
        EXPECT_TRUE (analyser->analyseIfDue());
    };

    expectHop (1024);

    for (double rate : { 44100.0, 96000.0, 8000.0 })
    {
        SCOPED_TRACE (rate);
        // The lambda again expects its first analysis after exactly one ring, so each prepare must
        // restart the count.
        analyser->prepare (rate);
        expectHop ((int) std::lrint (0.01 * rate));
    }
}

// -------------------------------------------------------------------------------------------

// A tone on bin 64 keeps the same level whatever its phase, so every update sees the same
// target: the step from silence covers 86 % of the remaining distance per update, and an
// all-silent ring pulls the level down by 42 % of the distance to -60 per update.
TEST (SpectrumSmoothing, RisesByEightySixAndFallsByFortyTwoPercentPerUpdate)
{
    constexpr double rate = 48000.0;
    const int hop = 480;
    // A tone exactly on bin 64 (64 × 48000 / 4096 = 750 Hz), followed by another 40 hops of tone.
    const auto tone = sine (ringLength + 40 * hop, 64.0 * rate / ringLength, 0.0, rate);
    const int band = bandAt (750.0, rate);
    Analyser a (rate);

    // One full ring in a single block gives the first update from the floor.
    a.run (tone, ringLength, 0, ringLength);
    const float first = a.band (0, band);
    a.run (tone, hop, ringLength, ringLength + hop);
    const float second = a.band (0, band);
    a.run (tone, hop, ringLength + hop, (int) tone.size());
    const float settled = a.band (0, band);

    EXPECT_NEAR (settled, 0.0, 0.05);
    // Starting from -60, the first update lands 86 % of the way to the settled level.
    EXPECT_NEAR ((first + 60.0f) / (settled + 60.0f), 0.86, 1.0e-4);
    // The next update, one hop later, again covers 86 % of what remained.
    EXPECT_NEAR ((second - first) / (settled - first), 0.86, 1.0e-3);

    const std::vector<float> silence ((size_t) ringLength, 0.0f);
    // A ring of silence in one block gives a single update whose target is the floor.
    a.run (silence, ringLength);
    const float fallen = a.band (0, band);
    // From a settled 0 dB this is -25.2 dB; the next update reaches about -39.8 dB.
    EXPECT_NEAR (fallen, settled + 0.42f * (-60.0f - settled), 1.0e-4);

    a.run (silence, silence, hop, 0, hop);
    EXPECT_NEAR (a.band (0, band), fallen + 0.42f * (-60.0f - fallen), 1.0e-4);
}

// The window is laid over the ring from the oldest sample to the newest, wherever the
// write position stands: a burst in the middle of the last 4096 samples comes through
// almost whole, one at the oldest end is tapered away.
TEST (SpectrumWindow, RunsFromTheOldestSampleToTheNewest)
{
    constexpr double rate = 48000.0;
    const int total = 5000;
    const auto tone = sine (total, 64.0 * rate / ringLength, 0.0, rate);
    const int band = bandAt (750.0, rate);

    // Puts a 512-sample burst of the bin-64 tone into 5000 samples of silence and returns the band
    // level after the only analysis.
    const auto levelWithBurstAt = [&] (int samplesAgo)
    {
        std::vector<float> signal ((size_t) total, 0.0f);
        // The burst starts samplesAgo samples before the end and stops 512 samples later.
        std::copy_n (tone.begin(), 512, signal.end() - samplesAgo);
        Analyser a (rate);
        // In five 1000-sample blocks the ring first fills in the last block, which gives a single
        // analysis over the final 4096 samples.
        a.run (signal, 1000);
        EXPECT_EQ (a.analyses, 1);
        return a.band (0, band);
    };

    // Its centre falls 2048 samples back, the middle of the ring, where the window peaks.
    EXPECT_GT (levelWithBurstAt (2304), -25.0f);
    // The burst fills the oldest 512 samples of the ring, where the window tapers toward zero.
    EXPECT_LT (levelWithBurstAt (ringLength), -35.0f);
}

// -------------------------------------------------------------------------------------------

struct TopBandCase
{
    double rate;
    // Expected last FFT bin of the top band.
    int lastBin;
    // Tones just below and just above the top band's upper edge.
    double visibleHz, hiddenHz;
};

class SpectrumBands : public ::testing::TestWithParam<TopBandCase> {};

// The top band ends at min(0.48 fs, 20 kHz): 15360 Hz at 32 kHz, 20 kHz at 48 kHz.
TEST_P (SpectrumBands, TopBandEndsAtItsHighestFrequency)
{
    const auto p = GetParam();
    Analyser visible (p.rate), hidden (p.rate);

    // The expected bins lie just above top frequency × 4096 / rate: 1966.08 for 15360 Hz at 32 kHz
    // and 1706.7 for 20 kHz at 48 kHz.
    EXPECT_EQ (visible.analyser->binRange (numBands - 1).high, p.lastBin);

    visible.run (sine (3 * ringLength, p.visibleHz, 0.0, p.rate), 512);
    hidden.run (sine (3 * ringLength, p.hiddenHz, 0.0, p.rate), 512);
    EXPECT_GT (visible.band (0, numBands - 1), -1.5f);
    // A tone above the edge must leave the top band at exactly floorDb.
    EXPECT_EQ (hidden.band (0, numBands - 1), VeltraneSpectrumAnalyser::floorDb);
}

INSTANTIATE_TEST_SUITE_P (SpectrumRates, SpectrumBands,
                          ::testing::Values (TopBandCase { 32000.0, 1967, 15300.0, 15700.0 },
                                             TopBandCase { 48000.0, 1707, 19950.0, 20400.0 }));

// Consecutive bands leave no bin uncovered between 20 Hz and the top.
TEST (SpectrumBandRanges, CoverEveryBinFromTheLowestToTheTop)
{
    for (double rate : { 22050.0, 44100.0, 48000.0, 192000.0 })
    {
        auto analyser = std::make_unique<VeltraneSpectrumAnalyser>();
        analyser->prepare (rate);

        // The lowest bin is the one at or below 20 Hz, but never bin 0: 3 at 22050 Hz, and 1 at
        // the other rates.
        EXPECT_EQ (analyser->binRange (0).low, std::max (1, (int) std::floor (20.0 * ringLength / rate)));

        for (int i = 0; i + 1 < numBands; ++i)
        {
            const auto range = analyser->binRange (i), next = analyser->binRange (i + 1);
            ASSERT_LE (range.low, range.high);
            // Each band starts at most one bin after the previous band ends, so bands may touch or
            // overlap but never leave a gap.
            ASSERT_LE (next.low, range.high + 1) << rate << " band " << i;
            // The upper bin edges never decrease from one band to the next.
            ASSERT_GE (next.high, range.high);
        }
    }
}
