#include "VeltranePresenceGate.h"

#include <algorithm>
#include <cmath>

void VeltranePresenceGate::prepare (double sampleRate, int maxBlockSize)
{
    const double fs = std::max (sampleRate, 1.0);
    hangLength = std::max<std::int64_t> (1, std::llround (hangSeconds * fs));
    restartLength = std::max (hangLength + 1, (std::int64_t) std::llround (restartSeconds * fs));

    // Between two spans the gate stays closed for at least one sample after a full hang.
    const auto most = (size_t) std::max (1, maxBlockSize) / (size_t) (hangLength + 1) + 2;
    spans.assign (most, Span {});
    reset();
}

void VeltranePresenceGate::reset() noexcept
{
    heard = false;
    silentRun = 0;
    numSpans = 0;
}

bool VeltranePresenceGate::restarts() const noexcept
{
    return std::any_of (begin(), end(), [] (const Span& span) { return span.restart; });
}

void VeltranePresenceGate::open (int index, bool restart) noexcept
{
    // A block longer than prepared for: the rest joins the last span.
    if (numSpans == (int) spans.size())
    {
        spans.back().restart = spans.back().restart || restart;
        return;
    }

    spans[(size_t) numSpans++] = { index, 0, restart };
}

bool VeltranePresenceGate::scan (const float* const* channels, int numChannels, int numSamples) noexcept
{
    numSpans = 0;
    const int used = std::min (numChannels, 2);
    bool spanOpen = false;

    for (int j = 0; j < numSamples; ++j)
    {
        float level = 0.0f;

        for (int ch = 0; ch < used; ++ch)
            level = std::max (level, std::abs (channels[ch][j]));

        bool restart = false;

        if (level > threshold)
        {
            restart = heard && silentRun >= restartLength;
            heard = true;
            silentRun = 0;
        }
        else
        {
            silentRun = std::min (silentRun + 1, restartLength);
        }

        if (! heard || silentRun > hangLength)
        {
            spanOpen = false;
            continue;
        }

        if (! spanOpen)
        {
            open (j, restart);
            spanOpen = true;
        }

        auto& span = spans[(size_t) numSpans - 1];
        span.length = j + 1 - span.start;
    }

    return numSpans > 0;
}
