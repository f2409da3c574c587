/*
 * Checks the fast log2 and exp2 array functions against std::log2 and std::exp2, bit for bit.
 * MathsFunction pairs each array form with its scalar reference. expectSameBits walks a range of
 * 32-bit patterns in chunks and computes the reference once per chunk. It then runs every path
 * this machine offers over the same inputs and stops at the first differing result. The sweep over
 * all floats is split into parameterised slices. Further tests cover mixed arrays with tails,
 * in-place calls, and flush-to-zero mode.
 */
#include "processor/dsp/maths/VeltraneFastMaths.h"

#include <gtest/gtest.h>
#include <juce_audio_basics/juce_audio_basics.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace maths = VeltraneFastMaths;

namespace
{
using ArrayFunction = void (*) (const float*, float*, int, maths::Path);

// Names one function under test: `name` labels failure messages and test names, `arrayForm` takes
// input, output, count and path, and `reference` is the scalar function whose bits every path must
// reproduce.
struct MathsFunction
{
    const char* name;
    ArrayFunction arrayForm;
    float (*reference) (float);
};

// Capture-less lambdas convert to the plain `float (*) (float)` that `reference` needs, and they
// select the float overload of std::log2 and std::exp2.
const MathsFunction log2Function { "log2", maths::log2, [] (float x) { return std::log2 (x); } };
const MathsFunction exp2Function { "exp2", maths::exp2, [] (float x) { return std::exp2 (x); } };

// Copies the object representation, so comparisons see +0 and -0 as different and can tell NaN
// payloads apart. A float == comparison would treat the zeros as equal and every NaN as unequal.
std::uint32_t bitsOf (float x)
{
    std::uint32_t u;
    std::memcpy (&u, &x, sizeof u);
    return u;
}

// Inverse of bitsOf: turns a 32-bit pattern back into the float it encodes, NaNs and subnormals
// included.
float floatOf (std::uint32_t u)
{
    float x;
    std::memcpy (&x, &u, sizeof x);
    return x;
}

// The portable and automatic paths are always tested. The avx2 and avx512 paths are added only
// when pathAvailable reports them, so a machine without them skips those paths instead of failing.
std::vector<maths::Path> pathsHere()
{
    std::vector<maths::Path> paths { maths::Path::portable, maths::Path::automatic };

    for (const auto path : { maths::Path::avx2, maths::Path::avx512 })
        if (maths::pathAvailable (path))
            paths.push_back (path);

    return paths;
}

const char* nameOf (maths::Path path)
{
    switch (path)
    {
        case maths::Path::portable:  return "portable";
        case maths::Path::avx2:      return "avx2";
        case maths::Path::avx512:    return "avx512";
        case maths::Path::automatic: return "automatic";
    }

    // Reached only for a value outside the four enumerators.
    return "?";
}
// Every path against the system function over the bit patterns [first, last).
void expectSameBits (const MathsFunction& function, std::uint64_t first, std::uint64_t last)
{
    // 65536 inputs per chunk, so the three buffers stay small and are allocated once, then reused
    // for every chunk.
    constexpr std::uint64_t chunk = 1 << 16;
    std::vector<float> in (chunk), expected (chunk), actual (chunk);

    for (std::uint64_t start = first; start < last; start += chunk)
    {
        // The last chunk may be short. The exp2 range from bitsOf (-120.0f) to bitsOf (-151.0f) +
        // 1 is not a multiple of 65536, so its final call gets a smaller count.
        const int count = (int) std::min (chunk, last - start);

        for (int i = 0; i < count; ++i)
        {
            // `last` is at most 2^32, so start + i always fits the 32-bit pattern after the cast.
            in[(size_t) i] = floatOf ((std::uint32_t) (start + (std::uint64_t) i));
            expected[(size_t) i] = function.reference (in[(size_t) i]);
        }

        // All paths read the same inputs and are compared against the same expected values
        // computed above.
        for (const auto path : pathsHere())
        {
            function.arrayForm (in.data(), actual.data(), count, path);

            // FAIL() is fatal and returns from this void function, so the first mismatch ends the
            // whole sweep instead of printing one message per differing input.
            for (int i = 0; i < count; ++i)
                if (bitsOf (actual[(size_t) i]) != bitsOf (expected[(size_t) i]))
                    FAIL() << function.name << " (" << nameOf (path) << ") of bits 0x" << std::hex
                           << bitsOf (in[(size_t) i]) << " gave 0x" << bitsOf (actual[(size_t) i])
                           << ", the system function 0x" << bitsOf (expected[(size_t) i]);
        }
    }
}
} // namespace

//==============================================================================
// Every float, in slices that CTest runs side by side: each path returns the system
// function's bits, NaN payloads and signed zeros included.
constexpr int numSlices = 16;

// One test instance: a pointer to log2Function or exp2Function, and which sixteenth of the 2^32
// bit patterns to sweep.
struct SliceCase
{
    const MathsFunction* function;
    int slice;
};

// Lets googletest print a parameter as "log2 slice 3" rather than as raw bytes.
void PrintTo (const SliceCase& c, std::ostream* os) { *os << c.function->name << " slice " << c.slice; }

class FastMathsEveryInput : public ::testing::TestWithParam<SliceCase> {};

TEST_P (FastMathsEveryInput, MatchesTheSystemFunctionBitForBit)
{
    const auto& [function, slice] = GetParam();
    // 2^32 / 16 = 268435456 patterns per slice. Slice 15 ends exactly at 2^32, which needs 64-bit
    // arithmetic.
    constexpr std::uint64_t sliceLength = (std::uint64_t { 1 } << 32) / numSlices;
    const std::uint64_t first = sliceLength * (std::uint64_t) slice;
    expectSameBits (*function, first, first + sliceLength);
}

// 2 functions × 16 slices = 32 cases, named "log2_0" to "exp2_15" by the generator below.
std::vector<SliceCase> everySlice()
{
    std::vector<SliceCase> cases;

    for (const auto* function : { &log2Function, &exp2Function })
        for (int slice = 0; slice < numSlices; ++slice)
            cases.push_back ({ function, slice });

    return cases;
}

INSTANTIATE_TEST_SUITE_P (Slices, FastMathsEveryInput, ::testing::ValuesIn (everySlice()),
                          [] (const auto& testCase)
                          { return std::string (testCase.param.function->name) + "_" + std::to_string (testCase.param.slice); });

//==============================================================================
// Arrays whose groups of eight mix ordinary and special inputs, of lengths that leave
// a tail, computed in place and out of place.
TEST (FastMathsArrays, MixedGroupsTailsAndInPlace)
{
    constexpr float inf = std::numeric_limits<float>::infinity();
    const float qnan = std::numeric_limits<float>::quiet_NaN();
    // Zeros of both signs, infinities and NaNs of both signs, a subnormal, and values whose exp2
    // overflows float (200) or falls below the smallest normal (-130, -149.5), placed among
    // ordinary inputs.
    const std::vector<float> specials { 0.0f, -0.0f, -1.0f, inf, -inf, qnan, -qnan, 1.0e-40f, 200.0f, -130.0f,
                                        -149.5f, 128.0f, -128.0f, 1.0f, 0.5f };

    std::vector<float> values;

    // Every seventh value (i % 7 == 3) takes specials[i % 15]. The rest form a ramp from -95.63 in
    // steps of 1.91, so log2 also sees negative inputs.
    for (int i = 0; i < 203; ++i)
    {
        const float ordinary = 0.37f + 1.91f * (float) i - 96.0f;
        values.push_back (i % 7 == 3 ? specials[(size_t) i % specials.size()] : ordinary);
    }

    for (const auto* function : { &log2Function, &exp2Function })
    {
        for (const auto path : pathsHere())
        {
            // 0 is the empty call; 7 is less than one group of eight; 9 is a group plus a
            // one-sample tail; 203 is 25 groups plus a 3-sample tail.
            for (const int count : { 0, 1, 7, 8, 9, 64, 203 })
            {
                SCOPED_TRACE (testing::Message() << function->name << ' ' << nameOf (path) << " count " << count);
                // `out` has one extra element holding the sentinel 42, which the check after the
                // loop inspects. `inPlace` starts as a copy of the first `count` inputs.
                std::vector<float> out ((size_t) count + 1, 42.0f), inPlace (values.begin(), values.begin() + count);
                function->arrayForm (values.data(), out.data(), count, path);
                // The same pointer serves as input and output, so the function must read each
                // input before it overwrites it.
                function->arrayForm (inPlace.data(), inPlace.data(), count, path);

                for (int i = 0; i < count; ++i)
                {
                    const auto expected = bitsOf (function->reference (values[(size_t) i]));
                    ASSERT_EQ (bitsOf (out[(size_t) i]), expected) << "input " << values[(size_t) i];
                    ASSERT_EQ (bitsOf (inPlace[(size_t) i]), expected) << "input " << values[(size_t) i];
                }

                EXPECT_EQ (out[(size_t) count], 42.0f) << "wrote past the end";
            }
        }
    }
}

//==============================================================================
// On the audio thread denormals are flushed: subnormal inputs, and exp2 results that
// would be subnormal, must still come out as the system function gives them there.
TEST (FastMathsWithoutDenormals, SubnormalInputsAndResultsMatchTheSystemFunction)
{
    // The denormal flags apply to the whole scope, so the system function behind `expected` runs
    // under the same flush-to-zero mode as the fast paths.
    const juce::ScopedNoDenormals noDenormals;

    for (const auto* function : { &log2Function, &exp2Function })
    {
        // Pattern 0x00800000 is the smallest positive normal, so this range covers +0 and every
        // positive subnormal.
        expectSameBits (*function, 0x00000000u, 0x00800000u); // +subnormals
        expectSameBits (*function, 0x80000000u, 0x80800000u); // -subnormals
    }

    // Negative floats' bit patterns grow with magnitude, so this range runs from -120 down to
    // -151. The + 1 makes -151 itself included.
    expectSameBits (exp2Function, bitsOf (-120.0f), bitsOf (-151.0f) + 1u); // subnormal results
}
