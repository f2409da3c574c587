#include "VeltraneDemoSignal.h"

#include <cmath>
#include <cstdint>

juce::AudioBuffer<float> makeVeltraneDemoSignal (double sampleRate, double seconds)
{
    const int numSamples = std::max (1, (int) std::lround (sampleRate * seconds));
    juce::AudioBuffer<float> out (2, numSamples);

    constexpr double twoPi = juce::MathConstants<double>::twoPi;
    const double beat = 0.5; // seconds, 120 bpm
    const double bassNotes[] = { 55.0, 55.0, 73.42, 65.41 };
    const double pad[] = { 220.0, 261.63, 329.63 };

    std::uint32_t noiseState = 0x12345678u;
    auto noise = [&noiseState]
    {
        noiseState = noiseState * 1664525u + 1013904223u;
        return (float) ((double) (noiseState >> 8) / (double) (1u << 24) * 2.0 - 1.0);
    };

    double bassPhase = 0.0;

    for (int i = 0; i < numSamples; ++i)
    {
        const double t = i / sampleRate;
        const double inBeat = std::fmod (t, beat);
        const int beatIndex = (int) (t / beat);

        const double bassFreq = bassNotes[(beatIndex / 2) % 4];
        bassPhase += bassFreq / sampleRate;
        bassPhase -= std::floor (bassPhase);
        const double bass = 0.30 * (2.0 * bassPhase - 1.0) * std::exp (-3.0 * inBeat);

        double chord = 0.0;
        for (double f : pad)
            chord += 0.05 * std::sin (twoPi * f * t);

        const bool burstOn = std::fmod (t, 4.0) >= 3.0 && std::fmod (t, 4.0) < 3.25;
        const double burst = burstOn ? 0.25 * std::sin (twoPi * 1000.0 * t) : 0.0;

        const double hitEnv = (beatIndex % 2 == 1) ? std::exp (-40.0 * inBeat) : 0.0;
        const float n = noise();
        const double hit = 0.35 * hitEnv * n;

        out.setSample (0, i, (float) (bass + chord + burst + hit * 0.8));
        out.setSample (1, i, (float) (bass + 0.9 * chord + burst + hit));
    }

    return out;
}
