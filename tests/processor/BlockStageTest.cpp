#include "processor/VeltraneCompressor.h"
#include "processor/VeltraneDelayLine.h"
#include "processor/VeltraneShaper.h"
#include "support/SignalProbes.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

// The block-wise forms of the stages against their per-sample forms: bit for bit, over
// runs of uneven length, with the state carried on by the per-sample form afterwards.
namespace
{
const std::vector<int> unevenRuns { 1, 3, 144, 145, 146, 7, 512, 2, 290, 1000, 33 };

int totalLength()
{
    int n = 0;
    for (int run : unevenRuns)
        n += run;
    return n;
}
} // namespace

//==============================================================================
class DelayLineBlock : public ::testing::TestWithParam<int> {};

TEST_P (DelayLineBlock, MatchesSinglePushesAndLeavesTheSameRing)
{
    const int length = GetParam();
    const auto in = signals::noise (2, totalLength() + 300, 0.8f, 5);

    VeltraneDelayLine single, block;
    single.prepare (length);
    block.prepare (length);

    std::vector<float> outL ((size_t) in.getNumSamples()), outR (outL.size());
    int offset = 0;

    for (int run : unevenRuns)
    {
        const float* src[2] = { in.getReadPointer (0, offset), in.getReadPointer (1, offset) };
        float* dst[2] = { outL.data() + offset, outR.data() + offset };
        block.process (src, dst, 2, run);

        for (int j = 0; j < run; ++j)
        {
            for (int k = 0; k < 2; ++k)
                ASSERT_EQ (dst[k][j], single.push (k, src[k][j])) << "sample " << offset + j;

            single.advance();
        }

        offset += run;
        ASSERT_EQ (block.getWriteIndex(), single.getWriteIndex());
    }

    // Per-sample use afterwards reads what single pushes would have left.
    for (; offset < in.getNumSamples(); ++offset)
    {
        for (int k = 0; k < 2; ++k)
            ASSERT_EQ (block.push (k, in.getSample (k, offset)), single.push (k, in.getSample (k, offset)));

        block.advance();
        single.advance();
    }
}

INSTANTIATE_TEST_SUITE_P (Lengths, DelayLineBlock, ::testing::Values (1, 2, 133, 145, 289, 577));

//==============================================================================
struct CompressorBlockCase
{
    const char* name;
    VeltraneCompressor::Settings settings;
    bool aliasOutputOnDetector;
};

void PrintTo (const CompressorBlockCase& c, std::ostream* os) { *os << c.name; }

class CompressorBlock : public ::testing::TestWithParam<CompressorBlockCase> {};

TEST_P (CompressorBlock, MatchesThePerSampleLoop)
{
    const auto& param = GetParam();
    const auto audio = signals::noise (2, totalLength(), 0.9f, 7);
    const auto side = signals::noise (2, totalLength(), 1.2f, 8);

    VeltraneCompressor single, block;
    single.prepare (48000.0);
    block.prepare (48000.0);

    std::vector<float> y0 ((size_t) totalLength()), y1 (y0.size()), reduction (y0.size());
    int offset = 0, runIndex = 0;

    for (int run : unevenRuns)
    {
        // Settings arrive per block; the make-up moves with the run so that the manual
        // make-up and the switch between the make-ups are crossed too.
        auto settings = param.settings;
        settings.makeupDb = (float) (runIndex % 4);
        settings.automaticMakeup = param.settings.automaticMakeup && runIndex != 5;
        single.setSettings (settings);
        block.setSettings (settings);
        ++runIndex;

        const float* x[2] = { audio.getReadPointer (0, offset), audio.getReadPointer (1, offset) };
        float* y[2] = { y0.data() + offset, y1.data() + offset };

        // Compressor B in the chain detects on its own input: output over the detector.
        std::vector<float> ownL (x[0], x[0] + run), ownR (x[1], x[1] + run);
        const float* s[2] = { side.getReadPointer (0, offset), side.getReadPointer (1, offset) };

        if (param.aliasOutputOnDetector)
        {
            s[0] = y[0] = ownL.data();
            s[1] = y[1] = ownR.data();
        }

        block.processBlock (x, s, y, reduction.data() + offset, 2, run);

        for (int j = 0; j < run; ++j)
        {
            for (int k = 0; k < 2; ++k)
            {
                const float detector = param.aliasOutputOnDetector ? x[k][j] : side.getSample (k, offset + j);
                const float expected = single.isActive() ? single.compressSample (k, x[k][j], detector).y : x[k][j];
                ASSERT_EQ (y[k][j], expected) << "channel " << k << " sample " << offset + j;
            }

            single.endSample (2);
            ASSERT_EQ (reduction[(size_t) (offset + j)], single.gainReductionDb (2)) << "sample " << offset + j;
        }

        for (int k = 0; k < 2; ++k)
        {
            ASSERT_EQ (block.getDetectorPower (k), single.getDetectorPower (k));
            ASSERT_EQ (block.getGainDb (k), single.getGainDb (k));
        }

        ASSERT_EQ (block.getAutoMakeupDb(), single.getAutoMakeupDb());
        offset += run;
    }

    if (param.settings.active)
    {
        EXPECT_GT (single.gainReductionDb (2), 0.0f) << "the case should compress";
    }
}

namespace
{
VeltraneCompressor::Settings settingsOf (float threshold, int ratio, float attack, float release,
                                         bool automaticMakeup, bool active = true)
{
    VeltraneCompressor::Settings s;
    s.thresholdPosition = threshold;
    s.ratioIndex = ratio;
    s.attackPosition = attack;
    s.releasePosition = release;
    s.automaticMakeup = automaticMakeup;
    s.active = active;
    return s;
}
} // namespace

INSTANTIATE_TEST_SUITE_P (Settings, CompressorBlock, ::testing::Values (
    CompressorBlockCase { "manualMakeup", settingsOf (0.6f, 2, 0.4f, 0.5f, false), false },
    CompressorBlockCase { "automaticMakeup", settingsOf (0.5f, 4, 0.2f, 0.6f, true), false },
    CompressorBlockCase { "limitWithoutLookAhead", settingsOf (0.9f, 5, 0.9f, 0.1f, true), false },
    CompressorBlockCase { "detectsOnItsOutputBuffer", settingsOf (0.7f, 3, 0.5f, 0.5f, true), true },
    CompressorBlockCase { "inactive", settingsOf (0.6f, 2, 0.4f, 0.5f, true, false), false }),
    [] (const auto& testCase) { return std::string (testCase.param.name); });

//==============================================================================
TEST (ShaperSlotsSideBySide, MatchOneRunPerSlot)
{
    const auto noise = signals::noise (3, 2500, 0.8f, 23);

    for (int character = 0; character < VeltraneShaper::numCharacters; ++character)
    {
        for (const float drive : { 0.0f, 0.3f, 0.6f, 1.0f })
        {
            SCOPED_TRACE (testing::Message() << "character " << character << " drive " << drive);
            VeltraneShaper single, together;
            single.prepare (48000.0);
            together.prepare (48000.0);

            // Three slots: a pair side by side and one left over; the last one in place.
            const int slots[3] = { 0, 3, 1 };
            std::vector<std::vector<float>> expected (3, std::vector<float> (2500)), actual = expected;
            actual[2].assign (noise.getReadPointer (2), noise.getReadPointer (2) + 2500);

            for (const auto& [start, length, amount] : { std::tuple { 0, 700, drive }, std::tuple { 700, 1800, drive * 0.5f } })
            {
                const float* in[3];
                float* out[3];

                for (int i = 0; i < 3; ++i)
                {
                    in[i] = i == 2 ? actual[2].data() + start : noise.getReadPointer (i, start);
                    out[i] = actual[(size_t) i].data() + start;
                    single.shapeBlock (slots[i], character, noise.getReadPointer (i, start),
                                       expected[(size_t) i].data() + start, length, amount, 0.8f);
                }

                together.shapeBlocks (slots, in, out, 3, character, length, amount, 0.8f);
            }

            for (size_t i = 0; i < 3; ++i)
                for (size_t n = 0; n < 2500; ++n)
                    ASSERT_EQ (actual[i][n], expected[i][n]) << "slot " << slots[i] << " sample " << n;

            // The filter states carry on alike.
            for (int i = 0; i < 3; ++i)
            {
                std::vector<float> a (400), b (400);
                single.shapeBlock (slots[i], character, noise.getReadPointer (i), a.data(), 400, drive, 1.0f);
                together.shapeBlock (slots[i], character, noise.getReadPointer (i), b.data(), 400, drive, 1.0f);
                ASSERT_EQ (a, b) << "slot " << slots[i];
            }
        }
    }
}
