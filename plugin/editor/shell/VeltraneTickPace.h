#pragma once

#include <algorithm>

// The pace of the display update: full speed while anything on show moves, slower after a
// stretch with nothing changed, so that an idle window wakes the machine less often; the first
// change brings the full pace back (it shows within one slow tick).
class VeltraneTickPace
{
public:
    static constexpr int activeHz = 60;
    static constexpr int idleHz = 15;
    static constexpr int stillTicksBeforeIdle = 30;   // half a second at full pace

    // The rate for the next ticks, after a tick that did or did not change what the window shows.
    int hzAfter (bool changed) noexcept
    {
        stillTicks = changed ? 0 : std::min (stillTicks + 1, stillTicksBeforeIdle);
        return stillTicks >= stillTicksBeforeIdle ? idleHz : activeHz;
    }

private:
    int stillTicks = 0;
};
