#pragma once

#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

// The benchmark programs' main: JUCE's message manager lives while benchmarks are registered,
// run and torn down (processors and editors need it). `release` drops what the benchmarks
// keep before the framework shuts down.
inline int runVeltraneBenchmarks (int argc, char** argv, void (*registerBenchmarks)() = nullptr,
                                  void (*release)() = nullptr)
{
    juce::ScopedJuceInitialiser_GUI juce;
    benchmark::Initialize (&argc, argv);
    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;
    if (registerBenchmarks != nullptr)
        registerBenchmarks();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (release != nullptr)
        release();
    return 0;
}
