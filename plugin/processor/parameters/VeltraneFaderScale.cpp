#include "processor/parameters/VeltraneFaderScale.h"

#include <algorithm>
#include <cmath>

namespace VeltraneFaderScale
{
float normalisedToDb (float normalised) noexcept
{
    const float t = std::clamp (1.0f - normalised, 0.0f, 1.0f);

    for (int k = 0; k < numMarks - 1; ++k)
    {
        const auto p0 = position[(size_t) k], p1 = position[(size_t) k + 1];

        if (p0 <= t && t <= p1)
        {
            const auto d0 = markDb[(size_t) k], d1 = markDb[(size_t) k + 1];
            return d0 + (t - p0) * (d1 - d0) / (p1 - p0);
        }
    }

    return minimumDb; // t is not a number
}

float dbToNormalised (float db) noexcept
{
    if (db >= maximumDb)
        return 1.0f;

    if (db <= minimumDb)
        return 0.0f;

    for (int k = 0; k < numMarks - 1; ++k)
    {
        const auto d0 = markDb[(size_t) k], d1 = markDb[(size_t) k + 1];

        if (d1 <= db && db <= d0)
        {
            const auto p0 = position[(size_t) k], p1 = position[(size_t) k + 1];
            return 1.0f - (p0 + (db - d0) * (p1 - p0) / (d1 - d0));
        }
    }

    return 0.0f; // db is not a number
}

float snapDb (float start, float end, float db) noexcept
{
    const float q = std::round (db * 10.0f) / 10.0f;

    if (q < start)
        return start;

    return std::min (end, q);
}
} // namespace VeltraneFaderScale
