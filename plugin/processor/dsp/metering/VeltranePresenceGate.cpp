/*
 * Decides presence one sample at a time in step(). The state is `heard` plus silentRun, the count
 * of silent samples since the last loud one, which stops at restartLength. scan() feeds a block in
 * runs of 32 frames and passes wholly loud runs, and silent runs behind a closed gate, in one go.
 * It records the results as spans in two SpanLists: present ends hangLength samples into a
 * silence, measuring ends restartLength - 1 samples in. Both lists are cleared at the start of
 * every scan, so the accessors describe only the last block.
 */
#include "processor/dsp/metering/VeltranePresenceGate.h"

#include "processor/dsp/metering/VeltranePeakScan.h"

#include <algorithm>
#include <cmath>

void VeltranePresenceGate::prepare (double sampleRate, int maxBlockSize)
{
    const double fs = std::max (sampleRate, 1.0);
    // At 48 kHz hangLength is 1200 samples and restartLength is 240000. Keeping restartLength
    // above hangLength makes the present gate always close before the measurement stops.
    hangLength = std::max<std::int64_t> (1, std::llround (hangSeconds * fs));
    restartLength = std::max (hangLength + 1, (std::int64_t) std::llround (restartSeconds * fs));

    // Between two spans the gate stays closed for at least one sample after a full hang;
    // measured spans lie further apart still.
    const auto most = (size_t) std::max (1, maxBlockSize) / (size_t) (hangLength + 1) + 2;
    // For blocks of 4096 samples at 48 kHz each list gets 4096 / 1201 + 2 = 5 spans. assign()
    // allocates here.
    present.spans.assign (most, Span {});
    measuring.spans.assign (most, Span {});
    reset();
}

void VeltranePresenceGate::reset() noexcept
{
    heard = false;
    silentRun = 0;
    present.clear();
    measuring.clear();
}

bool VeltranePresenceGate::restarts() const noexcept
{
    return std::any_of (begin(), end(), [] (const Span& span) { return span.restart; });
}

void VeltranePresenceGate::SpanList::clear() noexcept
{
    count = 0;
    open = false;
}

void VeltranePresenceGate::SpanList::include (int index, int length, bool restart) noexcept
{
    if (! open)
    {
        // When the list is full, no new span opens. The last span stretches over the gap to this
        // sample, and its restart flag is kept if either side had one.
        if (count == (int) spans.size())
            spans.back().restart = spans.back().restart || restart;
        else
            spans[(size_t) count++] = { index, 0, restart };

        open = true;
    }

    auto& span = spans[(size_t) count - 1];
    span.length = index + length - span.start;
}

bool VeltranePresenceGate::scan (const float* const* channels, int numChannels, int numSamples) noexcept
{
    present.clear();
    measuring.clear();
    const int used = std::min (numChannels, 2);

    // No channel: silence.
    if (used <= 0)
    {
        for (int j = 0; j < numSamples; ++j)
            step (j, 0.0f);

        return present.count > 0;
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
            // Every frame of the run is loud, so a single step with the smallest level gives the
            // same state. Only the first frame can carry a restart, and silentRun ends at 0 either
            // way.
            step (start, range.smallest);
            present.include (start, n, false);
            measuring.include (start, n, false);
        }
        else if (range.largest <= threshold && (! heard || silentRun > hangLength))
        {
            // Sample k of the run (from 1) is still measured while silentRun + k < restartLength.
            const auto measured = heard ? std::clamp<std::int64_t> (restartLength - 1 - silentRun, 0, n) : 0;

            if (measured > 0)
                measuring.include (start, (int) measured, false);

            // If fewer than n samples are measured, the five seconds ran out inside the run and
            // the measured span ends there. Example: silentRun 239990 with restartLength 240000
            // leaves 9 samples measured.
            if (measured < n)
                measuring.open = false;

            // This stops at restartLength just as step() does, so the restart test there still
            // sees the full silence.
            silentRun = std::min (silentRun + n, restartLength);
            present.open = false;
        }
        else
        {
            for (int j = start; j < start + n; ++j)
            {
                const float l = std::abs (left[j]);
                step (j, right == nullptr ? l : std::max (l, std::abs (right[j])));
            }
        }
    }

    return present.count > 0;
}

void VeltranePresenceGate::step (int index, float level) noexcept
{
    bool restart = false;

    if (level > threshold)
    {
        // A restart happens only once silentRun has reached restartLength, that is, after a full
        // five seconds of silence. The first sound after reset() never restarts.
        restart = heard && silentRun >= restartLength;
        heard = true;
        silentRun = 0;
    }
    else
    {
        silentRun = std::min (silentRun + 1, restartLength);
    }

    // A loud sample and the hangLength silent ones after it are present. Measurement goes on until
    // silentRun reaches restartLength, covering restartLength - 1 silent samples.
    if (heard && silentRun <= hangLength)
        present.include (index, 1, restart);
    else
        present.open = false;

    if (heard && silentRun < restartLength)
        measuring.include (index, 1, restart);
    else
        measuring.open = false;
}
