#include "processor/dsp/dynamics/VeltraneCompressor.h"
#include "processor/dsp/maths/VeltraneFastMaths.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

// One compressor alone on 48 kHz stereo programme in 512-sample blocks, and the array
// maths it uses, vector against the system functions. Figures in ns per frame / element.
namespace
{
constexpr int blockSize = 512;
constexpr int programmeLength = 96000;

std::vector<float> noise (int length, float level, unsigned seed)
{
    std::mt19937 random (seed);
    std::uniform_real_distribution<float> uniform (-level, level);
    std::vector<float> v ((size_t) length);
    for (auto& x : v)
        x = uniform (random);
    return v;
}

void compressor (benchmark::State& state)
{
    VeltraneCompressor c;
    c.prepare (48000.0);
    VeltraneCompressor::Settings settings;
    settings.thresholdPosition = 0.6f;
    settings.ratioIndex = 2;
    settings.attackPosition = 0.4f;
    settings.releasePosition = 0.5f;
    settings.automaticMakeup = state.range (0) != 0;
    settings.active = true;

    const auto left = noise (programmeLength, 0.7f, 1), right = noise (programmeLength, 0.7f, 2);
    std::vector<float> outL (blockSize), outR (blockSize), reduction (blockSize);
    int start = 0;

    for (auto _ : state)
    {
        c.setSettings (settings);
        const float* x[2] = { left.data() + start, right.data() + start };
        float* y[2] = { outL.data(), outR.data() };
        c.processBlock (x, x, y, reduction.data(), 2, blockSize);
        benchmark::DoNotOptimize (outL.data());
        start = start + 2 * blockSize <= programmeLength ? start + blockSize : 0;
    }

    const double frames = (double) state.iterations() * blockSize;
    state.counters["ns_per_frame"] = benchmark::Counter (frames * 1.0e-9, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

template <bool log2Function>
void arrayMaths (benchmark::State& state)
{
    const auto path = state.range (0) == 2 ? VeltraneFastMaths::Path::avx512
                    : state.range (0) == 1 ? VeltraneFastMaths::Path::avx2
                                           : VeltraneFastMaths::Path::portable;

    if (! VeltraneFastMaths::pathAvailable (path))
    {
        state.SkipWithError ("this processor lacks the path");
        return;
    }

    // Detector powers for log2, gains in octaves for exp2.
    auto in = noise (4096, 1.0f, 3);
    for (auto& v : in)
        v = log2Function ? v * v + 1.0e-6f : v * 3.0f;

    std::vector<float> out (in.size());

    for (auto _ : state)
    {
        if (log2Function)
            VeltraneFastMaths::log2 (in.data(), out.data(), (int) in.size(), path);
        else
            VeltraneFastMaths::exp2 (in.data(), out.data(), (int) in.size(), path);

        benchmark::DoNotOptimize (out.data());
    }

    const double elements = (double) state.iterations() * (double) in.size();
    state.counters["ns_per_element"] = benchmark::Counter (elements * 1.0e-9, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
} // namespace

// Argument: automatic make-up off / on.
BENCHMARK (compressor)->Arg (0)->Arg (1);
// Argument: system functions (0) / AVX2 (1) / AVX-512 (2).
BENCHMARK (arrayMaths<true>)->Name ("log2Array")->Arg (0)->Arg (1)->Arg (2);
BENCHMARK (arrayMaths<false>)->Name ("exp2Array")->Arg (0)->Arg (1)->Arg (2);

BENCHMARK_MAIN();
