#pragma once

#include <juce_core/juce_core.h>

// The measure button's blink: 420 ms on, 420 ms off while measuring, off otherwise.
class VeltraneMeasureBlink
{
public:
    // Advances to the millisecond counter value now and returns the blink phase.
    bool update (bool measuring, juce::uint32 now) noexcept
    {
        if (! measuring)
            on = false;
        else if (now - lastChange >= halfPeriodMs)   // unsigned: safe across the counter's wrap
        {
            lastChange = now;
            on = ! on;
        }
        return on;
    }

    static constexpr juce::uint32 halfPeriodMs = 420;

private:
    juce::uint32 lastChange = 0;
    bool on = false;
};
