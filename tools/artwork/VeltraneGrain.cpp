#include "VeltraneGrain.h"

#include <cmath>

namespace
{
// Running-sum box blur of one line, wrapping at the ends so that no edge is darker.
void boxBlurLine (const float* in, float* out, int n, int length)
{
    const int half = juce::jmax (1, length / 2);
    double sum = 0.0;
    for (int i = -half; i <= half; ++i)
        sum += in[(i % n + n) % n];
    const auto norm = 1.0 / (2 * half + 1);
    for (int i = 0; i < n; ++i)
    {
        out[i] = (float) (sum * norm);
        sum += in[(i + half + 1) % n] - in[((i - half) % n + n) % n];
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
    VeltraneGrain grain (w, h);
    juce::Random random (seed);
    std::vector<float> noise ((size_t) w), longPass ((size_t) w), shortPass ((size_t) w);

    for (int y = 0; y < h; ++y)
    {
        for (auto& v : noise)
            v = random.nextFloat() - 0.5f;
        boxBlurLine (noise.data(), longPass.data(), w, 90 + random.nextInt (120));
        boxBlurLine (noise.data(), shortPass.data(), w, 9);
        const auto rowTone = (random.nextFloat() - 0.5f) * 0.02f;
        for (int x = 0; x < w; ++x)
            grain.values[(size_t) (y * w + x)] = 5.0f * longPass[(size_t) x] + 0.9f * shortPass[(size_t) x] + rowTone;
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
    std::vector<float> noise ((size_t) steps), smooth ((size_t) steps);
    for (int r = 0; r < rings; ++r)
    {
        for (auto& v : noise)
            v = random.nextFloat() - 0.5f;
        boxBlurLine (noise.data(), smooth.data(), steps, 160);
        const auto ringTone = (random.nextFloat() - 0.5f) * 0.03f;
        for (int a = 0; a < steps; ++a)
            polar.values[(size_t) (r * steps + a)] = smooth[(size_t) a] * 6.0f + ringTone;
    }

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
