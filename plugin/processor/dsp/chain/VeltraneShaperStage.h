#pragma once

#include "processor/dsp/chain/VeltraneLinearSmoother.h"
#include "processor/dsp/shaper/VeltraneShaper.h"

#include <vector>

// The shaper in the chain, over the main and the detector path of each channel: the
// drive and wet ramps, the switch on and off as a crossfade with the drive in place (a
// shaper at rest fades in with its new drive, one whose drive reaches 0 fades out with
// the drive it had, so nothing holding signal is cut) and the crossfade from one
// character to the next.
class VeltraneShaperStage
{
public:
    // Allocates; outside the audio thread's processing. Filter states are kept.
    void prepare (double sampleRate, int capacity);
    // Filter states back to rest.
    void reset() noexcept;

    // Once per block; `snap` jumps the ramps to the new targets.
    void setTargets (float drivePercent, float characterValue, bool chainOn, bool snap) noexcept;

    // Shapes main[k] in place and the detector path detector[k], which may point at
    // main[k] (see VeltraneShaper::shapePaths); spare: a detector buffer of the block.
    void process (float* const* main, float** detector, float* const* spare, int numChannels, int numSamples) noexcept;

private:
    // The wet amount and drive of the next sample.
    void nextControls (float& drive, float& wet) noexcept;
    void fillControls (int numSamples) noexcept;
    void shapeCrossfade (float* const* main, float* const* detector, int numChannels, int numSamples) noexcept;
    void shapeMoving (float* const* main, float* const* detector, int numChannels, int numSamples) noexcept;

    VeltraneShaper shaper;
    VeltraneLinearSmoother wetSmoother, driveSmoother, activeSmoother, characterFadeSmoother;
    std::vector<float> wets, drives;
    int character = 0, previousCharacter = 0;
    bool wasIdle = true;
};
