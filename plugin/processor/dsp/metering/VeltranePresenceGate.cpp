#include "processor/dsp/metering/VeltranePresenceGate.h"

#include "processor/dsp/metering/VeltranePeakScan.h"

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

    // No channel: silence.
    if (used <= 0)
    {
        for (int j = 0; j < numSamples; ++j)
            step (j, 0.0f, spanOpen);

        return numSpans > 0;
    }

    const float* left = channels[0];
    const float* right = used > 1 ? channels[1] : nullptr;

    // Runs of frames that are all above the threshold, or all below it with the gate
    // closed, pass in one step; the rest goes sample by sample.
    for (int start = 0; start < numSamples; start += runLength)
    {
        const int n = std::min (runLength, numSamples - start);
        const auto range = VeltranePeakScan::levelRange (left + start, right == nullptr ? nullptr : right + start, n);

        if (range.smallest > threshold)
        {
            step (start, range.smallest, spanOpen);
            silentRun = 0;
            spans[(size_t) numSpans - 1].length = start + n - spans[(size_t) numSpans - 1].start;
        }
        else if (range.largest <= threshold && (! heard || silentRun > hangLength))
        {
            silentRun = std::min (silentRun + n, restartLength);
            spanOpen = false;
        }
        else
        {
            for (int j = start; j < start + n; ++j)
            {
                const float l = std::abs (left[j]);
                step (j, right == nullptr ? l : std::max (l, std::abs (right[j])), spanOpen);
            }
        }
    }

    return numSpans > 0;
}

void VeltranePresenceGate::step (int index, float level, bool& spanOpen) noexcept
{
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
        return;
    }

    if (! spanOpen)
    {
        open (index, restart);
        spanOpen = true;
    }

    auto& span = spans[(size_t) numSpans - 1];
    span.length = index + 1 - span.start;
}
