#include "processor/dsp/chain/VeltraneShaperStage.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float offDrive = 0.000001f;
// The drive the shaper keeps running with while it fades out after the drive reached 0.
constexpr float fadingDrive = 0.000002f;

int samplesFor (double seconds, double sampleRate)
{
    return (int) std::floor (seconds * sampleRate);
}

// Points each detector path that shares its main path's samples at a copy of its own.
void separate (float* const* main, float** detector, float* const* spare, int numChannels, int numSamples) noexcept
{
    for (int k = 0; k < numChannels; ++k)
    {
        if (detector[k] == main[k])
        {
            std::copy (main[k], main[k] + numSamples, spare[k]);
            detector[k] = spare[k];
        }
    }
}
} // namespace

void VeltraneShaperStage::prepare (double sampleRate, int capacity)
{
    shaper.prepare (sampleRate);
    wetSmoother.setRampLength (samplesFor (0.03, sampleRate));
    driveSmoother.setRampLength (samplesFor (0.02, sampleRate));
    activeSmoother.setRampLength (samplesFor (0.05, sampleRate));
    characterFadeSmoother.setRampLength (samplesFor (0.05, sampleRate));
    wets.assign ((size_t) capacity, 0.0f);
    drives.assign ((size_t) capacity, 0.0f);
}

void VeltraneShaperStage::reset() noexcept
{
    shaper.reset();
    wasIdle = true;
}

void VeltraneShaperStage::setTargets (float drivePercent, float characterValue, bool chainOn, bool snap) noexcept
{
    const float drive = drivePercent / 100.0f;
    const bool on = drive > offDrive;
    const bool atRest = ! activeSmoother.isSmoothing() && activeSmoother.getCurrentValue() <= 0.0f;
    wetSmoother.setTargetValue (chainOn ? 1.0f : 0.0f);
    activeSmoother.setTargetValue (on ? 1.0f : 0.0f);

    // Switched on and off by the wet share alone: the drive sweeping through its
    // character's curve on the way would move the level faster than the fade.
    if (on)
    {
        driveSmoother.setTargetValue (drive);

        if (atRest)
            driveSmoother.setCurrentAndTargetValue (drive);
    }

    // A new character fades in from rest over the old one.
    const int next = VeltraneShaper::characterIndex (characterValue);

    if (snap)
    {
        previousCharacter = character = next;
        characterFadeSmoother.setCurrentAndTargetValue (1.0f);

        for (auto* s : { &wetSmoother, &driveSmoother, &activeSmoother })
            s->setCurrentAndTargetValue (s->getTargetValue());
    }
    else if (next != character)
    {
        previousCharacter = character;
        character = next;
        shaper.resetCharacter (next);
        characterFadeSmoother.setCurrentAndTargetValue (0.0f);
        characterFadeSmoother.setTargetValue (1.0f);
    }
}

void VeltraneShaperStage::nextControls (float& drive, float& wet) noexcept
{
    const float active = activeSmoother.getNextValue();
    const float d = driveSmoother.getNextValue();
    wet = wetSmoother.getNextValue() * active;
    drive = active > 0.0f ? std::max (d, fadingDrive) : d;
}

void VeltraneShaperStage::fillControls (int numSamples) noexcept
{
    for (int j = 0; j < numSamples; ++j)
        nextControls (drives[(size_t) j], wets[(size_t) j]);
}

void VeltraneShaperStage::process (float* const* main, float** detector, float* const* spare, int numChannels,
                                   int numSamples) noexcept
{
    if (numSamples <= 0)
        return;

    bool idle = true, steady = true;
    const bool constantControls = ! wetSmoother.isSmoothing() && ! driveSmoother.isSmoothing()
                               && ! activeSmoother.isSmoothing();

    if (constantControls)
    {
        // Every sample of the block would get these controls.
        nextControls (drives[0], wets[0]);
        idle = VeltraneShaper::isBypassed (drives[0], wets[0]);
    }
    else
    {
        fillControls (numSamples);

        for (int j = 0; j < numSamples; ++j)
        {
            idle = idle && VeltraneShaper::isBypassed (drives[(size_t) j], wets[(size_t) j]);
            steady = steady && drives[(size_t) j] == drives[0] && wets[(size_t) j] == wets[0];
        }
    }

    // Filters frozen while the shaper was out hold audio from back then: it starts from rest.
    if (wasIdle && ! idle)
        shaper.reset();

    wasIdle = idle;

    if (idle)
    {
        characterFadeSmoother.setCurrentAndTargetValue (1.0f);
        return;
    }

    if (! characterFadeSmoother.isSmoothing() && steady)
    {
        shaper.shapePaths (main, detector, spare, numChannels, numSamples, character, drives[0], wets[0]);
        return;
    }

    separate (main, detector, spare, numChannels, numSamples);

    if (characterFadeSmoother.isSmoothing())
    {
        if (constantControls)
        {
            std::fill (drives.begin() + 1, drives.begin() + numSamples, drives[0]);
            std::fill (wets.begin() + 1, wets.begin() + numSamples, wets[0]);
        }

        shapeCrossfade (main, detector, numChannels, numSamples);
    }
    else
        shapeMoving (main, detector, numChannels, numSamples);
}

void VeltraneShaperStage::shapeCrossfade (float* const* main, float* const* detector, int numChannels,
                                          int numSamples) noexcept
{
    for (int j = 0; j < numSamples; ++j)
    {
        const float c = drives[(size_t) j];
        const float w = wets[(size_t) j];
        const float fade = characterFadeSmoother.getNextValue();

        const auto crossfade = [&] (int slot, float x)
        {
            const float from = shaper.shapeSample (slot, previousCharacter, x, c, w);
            const float to = shaper.shapeSample (slot, character, x, c, w);
            return from + fade * (to - from);
        };

        for (int k = 0; k < numChannels; ++k)
        {
            main[k][j] = crossfade (k, main[k][j]);
            detector[k][j] = crossfade (k + 2, detector[k][j]);
        }
    }
}

void VeltraneShaperStage::shapeMoving (float* const* main, float* const* detector, int numChannels,
                                       int numSamples) noexcept
{
    // Slot order per sample: main left, detector left, then main right, detector right.
    for (int j = 0; j < numSamples; ++j)
    {
        const float c = drives[(size_t) j];
        const float w = wets[(size_t) j];

        for (int k = 0; k < numChannels; ++k)
        {
            main[k][j] = shaper.shapeSample (k, character, main[k][j], c, w);
            detector[k][j] = shaper.shapeSample (k + 2, character, detector[k][j], c, w);
        }
    }
}
