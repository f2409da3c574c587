#include "VeltraneLoudnessTarget.h"

#include <algorithm>
#include <cmath>

VeltraneLoudnessTarget::Plan VeltraneLoudnessTarget::plan (float measuredLufs, float measuredTruePeakDb,
                                                           float currentFaderDb) const
{
    Plan p;
    const float wanted = targetLufs - measuredLufs;
    const float allowed = truePeakMaxDb - ceilingMarginDb - measuredTruePeakDb;
    p.ceilingLimited = wanted > allowed;

    const float total = currentFaderDb + std::min (wanted, allowed);
    // Nearest fader step, or the step below when the ceiling holds the gain back.
    const float step = p.ceilingLimited ? std::floor (total * 10.0f) / 10.0f : std::round (total * 10.0f) / 10.0f;
    p.faderDb = std::clamp (step, faderLowestDb, faderHighestDb);
    p.afterChainDb = step == p.faderDb ? 0.0f : total - p.faderDb;
    p.gainDb = p.faderDb + p.afterChainDb - currentFaderDb;
    return p;
}
