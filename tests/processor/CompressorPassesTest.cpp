#include "processor/dsp/dynamics/VeltraneCompressor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

// A compressor whose settings stay put works pass by pass over each run. Against the
// per-sample form, bit for bit: output, reduction and state, over runs of every kind
// of length, programmes that cross the threshold, the make-up's power floor and
// silence, one and two channels, and outputs that overwrite their own input.
namespace
{
const std::vector<int> runLengths { 1, 7, 8, 9, 63, 64, 65, 200, 512, 1000, 3, 4096, 129, 20000, 24000 };

int totalLength()
{
    int n = 0;
    for (int run : runLengths)
        n += run;
    return n;
}

// Loud and quiet noise bursts, a stretch of digital silence and a stretch far below
// the make-up's power floor.
std::vector<std::vector<float>> programme (int numChannels, unsigned seed)
{
    std::mt19937 random (seed);
    std::uniform_real_distribution<float> uniform (-1.0f, 1.0f);
    const int length = totalLength();
    std::vector<std::vector<float>> x ((size_t) numChannels, std::vector<float> ((size_t) length));

    for (int n = 0; n < length; ++n)
    {
        const int section = (n / 4800) % 5;
        const float level = section == 0 ? 1.5f : section == 1 ? 0.05f : section == 2 ? 0.0f
                          : section == 3 ? 1.0e-7f : 0.6f;

        for (auto& channel : x)
            channel[(size_t) n] = level * uniform (random);
    }

    return x;
}

struct PassCase
{
    const char* name;
    int numChannels;
    float threshold;
    int ratio;
    float attack, release;
    bool automaticMakeup;
    bool outputOverInput; // y is x, and the detector reads y too
};

void PrintTo (const PassCase& c, std::ostream* os) { *os << c.name; }

class CompressorPasses : public ::testing::TestWithParam<PassCase> {};
} // namespace

TEST_P (CompressorPasses, MatchThePerSampleForm)
{
    const auto& c = GetParam();
    VeltraneCompressor::Settings settings;
    settings.thresholdPosition = c.threshold;
    settings.ratioIndex = c.ratio;
    settings.attackPosition = c.attack;
    settings.releasePosition = c.release;
    settings.makeupDb = 2.0f;
    settings.automaticMakeup = c.automaticMakeup;
    settings.active = true;

    VeltraneCompressor passes, single;
    passes.prepare (48000.0);
    single.prepare (48000.0);

    const auto x = programme (c.numChannels, 11);
    const auto side = programme (c.numChannels, 12);
    auto out = x;
    std::vector<float> reduction ((size_t) totalLength());
    float maxReduction = 0.0f, maxMakeup = 0.0f;
    int offset = 0;

    for (int run : runLengths)
    {
        passes.setSettings (settings);
        single.setSettings (settings);

        const float* xs[2] {};
        const float* ss[2] {};
        float* ys[2] {};

        for (int k = 0; k < c.numChannels; ++k)
        {
            ys[k] = out[(size_t) k].data() + offset;
            xs[k] = c.outputOverInput ? ys[k] : x[(size_t) k].data() + offset;
            ss[k] = c.outputOverInput ? ys[k] : side[(size_t) k].data() + offset;
        }

        passes.processBlock (xs, ss, ys, reduction.data() + offset, c.numChannels, run);

        for (int j = 0; j < run; ++j)
        {
            const int n = offset + j;

            for (int k = 0; k < c.numChannels; ++k)
            {
                const float xn = x[(size_t) k][(size_t) n];
                const float sn = c.outputOverInput ? xn : side[(size_t) k][(size_t) n];
                ASSERT_EQ (out[(size_t) k][(size_t) n], single.compressSample (k, xn, sn).y)
                    << "channel " << k << " sample " << n;
            }

            single.endSample (c.numChannels);
            ASSERT_EQ (reduction[(size_t) n], single.gainReductionDb (c.numChannels)) << "sample " << n;
            maxReduction = std::max (maxReduction, reduction[(size_t) n]);
        }

        for (int k = 0; k < c.numChannels; ++k)
        {
            ASSERT_EQ (passes.getDetectorPower (k), single.getDetectorPower (k));
            ASSERT_EQ (passes.getGainDb (k), single.getGainDb (k));
        }

        ASSERT_EQ (passes.getAutoMakeupDb(), single.getAutoMakeupDb());
        maxMakeup = std::max (maxMakeup, passes.getAutoMakeupDb());
        offset += run;
    }

    // The programme must reach the paths that matter.
    if (c.ratio > 0)
    {
        EXPECT_GT (maxReduction, 3.0f);
    }

    if (c.automaticMakeup && c.ratio > 0)
    {
        EXPECT_GT (maxMakeup, 1.0f);
    }
}

INSTANTIATE_TEST_SUITE_P (Settings, CompressorPasses, ::testing::Values (
    PassCase { "stereoAutomaticMakeup", 2, 0.5f, 2, 0.3f, 0.4f, true, false },
    PassCase { "stereoManualMakeup", 2, 0.6f, 3, 0.1f, 0.2f, false, false },
    PassCase { "monoAutomaticMakeup", 1, 0.7f, 4, 0.5f, 0.7f, true, false },
    PassCase { "limitOverItsOwnInput", 2, 0.9f, 5, 0.95f, 0.05f, true, true },
    PassCase { "oneToOne", 2, 0.8f, 0, 0.4f, 0.5f, true, false }),
    [] (const auto& testCase) { return std::string (testCase.param.name); });
