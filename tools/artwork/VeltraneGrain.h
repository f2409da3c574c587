#pragma once

#include <juce_core/juce_core.h>

#include <vector>

// Deterministic noise fields for metal surfaces. Every field is width * height floats,
// row-major, roughly zero mean and unit deviation, and depends only on its seed.
class VeltraneGrain
{
public:
    VeltraneGrain (int width, int height);

    int getWidth() const noexcept  { return width; }
    int getHeight() const noexcept { return height; }
    float at (int x, int y) const noexcept { return values[(size_t) (y * width + x)]; }

    // Horizontal brushing: white noise smeared along each row at two lengths, plus
    // long single-row streaks of random length and strength.
    static VeltraneGrain brushed (int width, int height, juce::int64 seed, int streakCount);

    // Circular brushing around a centre: noise smeared along the angle, so that the
    // grain follows concentric rings.
    static VeltraneGrain spun (int width, int height, float centreX, float centreY, juce::int64 seed);

    // Smooth value noise of the given feature size, several octaves, for blotches.
    static VeltraneGrain cloudy (int width, int height, float featureSize, int octaves, juce::int64 seed);

    // Uncorrelated fine noise (rubber, paint).
    static VeltraneGrain speckle (int width, int height, juce::int64 seed);

private:
    void normalise();

    int width = 0, height = 0;
    std::vector<float> values;
};
