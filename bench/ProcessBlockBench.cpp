#include "processor/VeltraneAudioProcessor.h"
#include "processor/parameters/VeltraneParameterIds.h"
#include "support/VeltraneBenchMain.h"

#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

#include <cmath>
#include <ctime>
#include <malloc.h>
#include <memory>
#include <random>

namespace ids = VeltraneParameterIds;

namespace
{
constexpr int blockSize = 512;

enum class Setup { defaults, wholeChain, wholeChainAnalytics, compressorAOnly, shaperOnly, filtersOnly, compressorsOnly };

void set (VeltraneAudioProcessor& p, const char* id, float value)
{
    auto* parameter = p.parameters.getParameter (id);
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
}

void configure (VeltraneAudioProcessor& p, Setup setup)
{
    const bool whole = setup == Setup::wholeChain || setup == Setup::wholeChainAnalytics;

    // The editor's analytics view: spectra and compressor histories instead of VU and reduction meters.
    p.requests().analyticsActive = setup == Setup::wholeChainAnalytics;

    if (whole || setup == Setup::shaperOnly)
    {
        set (p, ids::inputDrive, 60.0f);
        set (p, ids::driveType, 1.0f); // "ROUND ME"
    }

    if (whole || setup == Setup::filtersOnly)
    {
        set (p, ids::inputHP, 60.0f);
        set (p, ids::inputLP, 16000.0f);
        set (p, ids::outputHP, 30.0f);
        set (p, ids::outputLP, 18000.0f);
    }

    if (whole)
        set (p, ids::mix, 70.0f);

    if (whole || setup == Setup::compressorAOnly || setup == Setup::compressorsOnly)
    {
        set (p, ids::compressorAThreshold, 0.6f);
        set (p, ids::compressorARatio, 2.0f);
        set (p, ids::compressorAAttack, 0.4f);
        set (p, ids::compressorARelease, 0.5f);
        set (p, ids::compressorAAutoMakeup, setup == Setup::compressorAOnly ? 0.0f : 1.0f);
    }

    if (whole || setup == Setup::compressorsOnly)
    {
        set (p, ids::compressorBThreshold, 0.5f);
        set (p, ids::compressorBRatio, 5.0f);
        set (p, ids::compressorBAttack, 0.2f);
        set (p, ids::compressorBRelease, 0.6f);
        set (p, ids::compressorBAutoMakeup, 1.0f);
    }
}

// Two seconds of programme-like stereo: noise bursts over a bass line, loud enough that
// both compressors work.
juce::AudioBuffer<float> programme (double sampleRate)
{
    const int length = (int) (2.0 * sampleRate);
    juce::AudioBuffer<float> b (2, length);
    std::mt19937 random (1);
    std::uniform_real_distribution<float> uniform (-1.0f, 1.0f);

    for (int n = 0; n < length; ++n)
    {
        const double t = n / sampleRate;
        const float envelope = (float) (0.5 + 0.5 * std::sin (2.0 * juce::MathConstants<double>::pi * 2.0 * t));
        const float bass = (float) (0.4 * std::sin (2.0 * juce::MathConstants<double>::pi * 55.0 * t));

        for (int ch = 0; ch < 2; ++ch)
            b.setSample (ch, n, bass + 0.3f * envelope * uniform (random));
    }

    return b;
}

double threadSeconds()
{
    timespec t {};
    clock_gettime (CLOCK_THREAD_CPUTIME_ID, &t);
    return (double) t.tv_sec + 1.0e-9 * (double) t.tv_nsec;
}

// `audioThreadOnly` times processBlock alone on this thread's CPU clock and analyses the
// queued spectrum windows after each block, off the clock: the worker's share as it falls in
// real time (a moment per 10 ms hop), not racing a benchmark that runs hundreds of times faster.
void processBlock (benchmark::State& state, Setup setup, bool silent = false, bool audioThreadOnly = false)
{
    const double sampleRate = (double) state.range (0);

    // Heap held by one prepared instance (parameters, buffers, delay lines, meters),
    // large blocks (which the allocator maps on their own) included.
    const auto heapInUse = [] { const auto m = mallinfo2(); return (double) m.uordblks + (double) m.hblkhd; };
    const auto heapBefore = heapInUse();
    auto processor = std::make_unique<VeltraneAudioProcessor>();
    configure (*processor, setup);
    processor->setRateAndBufferSizeDetails (sampleRate, blockSize);
    processor->prepareToPlay (sampleRate, blockSize);
    const auto instanceBytes = heapInUse() - heapBefore;

    auto source = programme (sampleRate);

    if (silent)
        source.clear();
    juce::AudioBuffer<float> block (2, blockSize);
    juce::MidiBuffer midi;
    int start = 0;

    for (auto _ : state)
    {
        for (int ch = 0; ch < 2; ++ch)
            block.copyFrom (ch, 0, source, ch, start, blockSize);

        if (audioThreadOnly)
        {
            const double started = threadSeconds();
            processor->processBlock (block, midi);
            state.SetIterationTime (threadSeconds() - started);
            processor->finishSpectrumAnalysis();
        }
        else
        {
            processor->processBlock (block, midi);
        }

        benchmark::DoNotOptimize (block.getReadPointer (0));
        start = start + 2 * blockSize <= source.getNumSamples() ? start + blockSize : 0;
    }

    const double frames = (double) state.iterations() * blockSize;
    state.SetItemsProcessed ((int64_t) frames);
    state.counters["ns_per_frame"] = benchmark::Counter (frames * 1.0e-9, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["realtime_x"] = benchmark::Counter (frames / sampleRate, benchmark::Counter::kIsRate);
    state.counters["instance_MiB"] = instanceBytes / (1024.0 * 1024.0);
    state.counters["gr_a_db"] = processor->published().lastBlockMaxGainReductionDb[0].load();
    state.counters["gr_b_db"] = processor->published().lastBlockMaxGainReductionDb[1].load();
}

void wholeChain (benchmark::State& state) { processBlock (state, Setup::wholeChain); }
void wholeChainAnalytics (benchmark::State& state) { processBlock (state, Setup::wholeChainAnalytics); }
void wholeChainAudioThread (benchmark::State& state) { processBlock (state, Setup::wholeChain, false, true); }
void wholeChainAnalyticsAudioThread (benchmark::State& state) { processBlock (state, Setup::wholeChainAnalytics, false, true); }
void compressorAOnly (benchmark::State& state) { processBlock (state, Setup::compressorAOnly); }
void defaults (benchmark::State& state) { processBlock (state, Setup::defaults); }
// Silence keeps the presence gate shut, so every meter rests: the difference to
// `defaults` is what the metering costs.
void defaultsSilence (benchmark::State& state) { processBlock (state, Setup::defaults, true); }
void shaperOnly (benchmark::State& state) { processBlock (state, Setup::shaperOnly); }
void filtersOnly (benchmark::State& state) { processBlock (state, Setup::filtersOnly); }
void compressorsOnly (benchmark::State& state) { processBlock (state, Setup::compressorsOnly); }
} // namespace

BENCHMARK (wholeChain)->Arg (48000)->Arg (44100)->Arg (96000);
BENCHMARK (wholeChainAnalytics)->Arg (48000);
// The view's cost to the audio thread itself: the two cases timed alike.
BENCHMARK (wholeChainAudioThread)->Arg (48000)->UseManualTime();
BENCHMARK (wholeChainAnalyticsAudioThread)->Arg (48000)->UseManualTime();
BENCHMARK (compressorAOnly)->Arg (48000)->Arg (44100)->Arg (96000);
// Stage by stage, for finding where the whole chain's time goes.
BENCHMARK (defaults)->Arg (48000);
BENCHMARK (defaultsSilence)->Arg (48000);
BENCHMARK (shaperOnly)->Arg (48000);
BENCHMARK (filtersOnly)->Arg (48000);
BENCHMARK (compressorsOnly)->Arg (48000);

int main (int argc, char** argv)
{
    return runVeltraneBenchmarks (argc, argv);
}
