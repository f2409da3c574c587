#include "VeltraneDelayLine.h"

#include <algorithm>

void VeltraneDelayLine::prepare (int lengthInSamples)
{
    length = std::max (1, lengthInSamples);

    for (auto& channel : data)
        channel.assign ((size_t) length, 0.0f);

    writeIndex = 0;
}

void VeltraneDelayLine::clear() noexcept
{
    for (auto& channel : data)
        std::fill (channel.begin(), channel.end(), 0.0f);

    writeIndex = 0;
}
