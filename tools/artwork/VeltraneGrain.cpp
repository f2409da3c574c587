#include "VeltraneGrain.h"

#include <cmath>

namespace
{
// A chain of runs of one tone joined by short ramps, around a tone of its own per line.
void fillWithRuns (float* line, int n, int maxRun, juce::Random& random)
{
    const auto lineTone = (random.nextFloat() - 0.5f) * 0.8f;
    auto previous = lineTone;
    int x = -random.nextInt (200);
    while (x < n)
    {
        const int length = 12 + (int) ((float) maxRun * std::pow (random.nextFloat(), 1.6f));
        const auto tone = lineTone + (random.nextFloat() + random.nextFloat() - 1.0f) * 1.6f;
        const int ramp = juce::jmin (length, 8);
        for (int k = 0; k < length; ++k)
            if (x + k >= 0 && x + k < n)
                line[x + k] = k < ramp ? previous + (tone - previous) * (float) k / (float) ramp : tone;
        previous = tone;
        x += length;
    }
}

float smoothStep (float t) { return t * t * (3.0f - 2.0f * t); }
} // namespace

VeltraneGrain::VeltraneGrain (int w, int h)
    : width (w), height (h), values ((size_t) (w * h), 0.0f)
{
}

void VeltraneGrain::normalise()
{
    double mean = 0.0, square = 0.0;
    for (auto v : values) { mean += v; square += (double) v * v; }
    mean /= (double) values.size();
    const auto deviation = std::sqrt (juce::jmax (1.0e-12, square / (double) values.size() - mean * mean));
    for (auto& v : values)
        v = (float) ((v - mean) / deviation);
}

VeltraneGrain VeltraneGrain::brushed (int w, int h, juce::int64 seed, int streakCount)
{
    // Each row is a chain of runs of one tone joined by short ramps: the long fibres of
    // the brushing. Runs (rather than per-pixel noise) keep the pictures small as PNG.
    VeltraneGrain grain (w, h);
    juce::Random random (seed);
    for (int y = 0; y < h; ++y)
    {
        fillWithRuns (grain.values.data() + (size_t) (y * w), w, 260, random);
    }
    grain.normalise();

    // Long streaks: the visible scratches of the brushing, fading in and out.
    for (int i = 0; i < streakCount; ++i)
    {
        const int y = random.nextInt (h);
        const int length = 40 + random.nextInt (juce::jmax (41, w / 2));
        const int start = random.nextInt (w);
        const auto strength = (random.nextFloat() - 0.45f) * 2.2f;
        for (int k = 0; k < length; ++k)
        {
            const auto fade = std::sin (juce::MathConstants<float>::pi * (float) k / (float) length);
            grain.values[(size_t) (y * w + (start + k) % w)] += strength * fade;
        }
    }
    grain.normalise();
    return grain;
}

VeltraneGrain VeltraneGrain::spun (int w, int h, float centreX, float centreY, juce::int64 seed)
{
    // Noise in polar coordinates: one smeared noise line per ring radius.
    const int rings = (int) std::ceil (std::hypot ((float) w, (float) h)) + 2;
    const int steps = 2048;
    VeltraneGrain polar (steps, rings);
    juce::Random random (seed);
    for (int r = 0; r < rings; ++r)
        fillWithRuns (polar.values.data() + (size_t) (r * steps), steps, 400, random);

    VeltraneGrain grain (w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            const auto dx = (float) x + 0.5f - centreX, dy = (float) y + 0.5f - centreY;
            const auto ring = juce::jlimit (0, rings - 1, (int) std::hypot (dx, dy));
            auto angle = std::atan2 (dy, dx) / juce::MathConstants<float>::twoPi;
            if (angle < 0.0f) angle += 1.0f;
            const auto a = juce::jlimit (0, steps - 1, (int) (angle * (float) steps));
            grain.values[(size_t) (y * w + x)] = polar.values[(size_t) (ring * steps + a)];
        }
    grain.normalise();
    return grain;
}

VeltraneGrain VeltraneGrain::cloudy (int w, int h, float featureSize, int octaves, juce::int64 seed)
{
    VeltraneGrain grain (w, h);
    juce::Random random (seed);
    auto amplitude = 1.0f;
    auto cell = featureSize;
    for (int octave = 0; octave < octaves; ++octave)
    {
        const int gw = (int) std::ceil ((float) w / cell) + 2, gh = (int) std::ceil ((float) h / cell) + 2;
        std::vector<float> lattice ((size_t) (gw * gh));
        for (auto& v : lattice)
            v = random.nextFloat() - 0.5f;
        for (int y = 0; y < h; ++y)
        {
            const auto fy = (float) y / cell;
            const int iy = (int) fy;
            const auto ty = smoothStep (fy - (float) iy);
            for (int x = 0; x < w; ++x)
            {
                const auto fx = (float) x / cell;
                const int ix = (int) fx;
                const auto tx = smoothStep (fx - (float) ix);
                auto l = [&] (int i, int j) { return lattice[(size_t) (j * gw + i)]; };
                const auto top = l (ix, iy) + (l (ix + 1, iy) - l (ix, iy)) * tx;
                const auto bottom = l (ix, iy + 1) + (l (ix + 1, iy + 1) - l (ix, iy + 1)) * tx;
                grain.values[(size_t) (y * w + x)] += amplitude * (top + (bottom - top) * ty);
            }
        }
        amplitude *= 0.5f;
        cell = juce::jmax (1.5f, cell * 0.5f);
    }
    grain.normalise();
    return grain;
}

VeltraneGrain VeltraneGrain::speckle (int w, int h, juce::int64 seed)
{
    VeltraneGrain grain (w, h);
    juce::Random random (seed);
    for (auto& v : grain.values)
        v = random.nextFloat() - 0.5f;
    grain.normalise();
    return grain;
}
