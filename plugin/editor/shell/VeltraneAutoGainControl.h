#pragma once

#include "editor/model/VeltraneFaderWatch.h"

#include <functional>

class VeltraneAudioProcessor;

// The window's side of Auto Gain: the commands its buttons send to the processor, the output
// gain it sets on engage and gives back on release, the cancel when a fader moves, and the
// target level, kept in the processor and in the saved state.
class VeltraneAutoGainControl
{
public:
    // setOutputGain sets the output gain parameter (dB) as one gesture of the user's.
    VeltraneAutoGainControl (VeltraneAudioProcessor&, std::function<void (float)> setOutputGain);

    // Starts a measurement, while the chain is on.
    void measure (bool chainOn);

    // With a measurement ready: engages it (the output gain becomes its offset) or, while
    // engaged, gives back the output gain from before. Nothing without a measurement.
    void engageOrRelease (float outputGainDb);

    // Cancels a measurement, a ready one or an engaged gain once either fader has moved.
    void cancelOnFaderMove (float inputGainDb, float outputGainDb);

    // Cancels a measurement, a ready one or an engaged gain.
    void cancel();

    // Forgets the faders' earlier values and the output gain from before an engage.
    void resetFaders (float inputGainDb, float outputGainDb);

    void setTargetDb (float);
    float targetDb() const noexcept;

    // The fader values the last move was measured from.
    const VeltraneFaderWatch& faderWatch() const noexcept { return watch; }

private:
    VeltraneAudioProcessor& processor;
    std::function<void (float)> setOutputGain;
    VeltraneFaderWatch watch;
    float preEngageOutputGain = 0.0f;
};
