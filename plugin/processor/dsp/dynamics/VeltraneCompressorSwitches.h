#pragma once

#include "processor/dsp/maths/VeltraneOffRule.h"

// The raw parameter values that decide whether a compressor is working.
struct VeltraneCompressorSwitches
{
    float enabled = 1.0f;     // plug-in power
    float mix = 1.0f;
    float bypassed = 0.0f;    // this compressor's bypass switch
    float threshold = 0.0f;   // this compressor's threshold; 0 is "OFF"

    // Audio passes through the compressors at all. Written so that NaN counts as off.
    bool chainRunning() const noexcept { return enabled >= 0.5f && ! VeltraneOffRule::isOff (mix); }

    // The compressor is running: chain on, not bypassed, threshold above "OFF".
    bool lit() const noexcept { return chainRunning() && bypassed < 0.5f && ! VeltraneOffRule::isOff (threshold); }
};
