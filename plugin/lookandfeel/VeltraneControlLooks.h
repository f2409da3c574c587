#pragma once

// What the look-and-feel needs to know about a control beyond its value and toggle state:
// which control it is (its role) and how the editor wants it shown right now.

enum class VeltraneKnobRole
{
    plain,
    highPass,    // off (no glow) at its minimum; the glow grows with the value
    lowPass,     // off at its maximum; the glow grows as the value falls
    drive,       // off at 0; the drive glow ramp
    mix,         // no glow
    hitTarget    // draws nothing: the editor paints the knob itself
};

struct VeltraneKnobLook
{
    VeltraneKnobRole role = VeltraneKnobRole::plain;
    bool dimmed = false;        // the chain is off: no glow
    bool mudGlow = false;       // drive knob in the yellow glow of its third character
    float glowScale = 0.0f;     // the editor's UI scale for the glow; 0 takes it from the knob's size
    float radiusScale = 0.315f; // knob radius as a share of the smaller side

    bool operator== (const VeltraneKnobLook& o) const noexcept
    {
        return role == o.role && dimmed == o.dimmed && mudGlow == o.mudGlow && glowScale == o.glowScale
            && radiusScale == o.radiusScale;
    }
    bool operator!= (const VeltraneKnobLook& o) const noexcept { return ! operator== (o); }
};

enum class VeltraneButtonRole
{
    plain,
    power,              // the power switch key
    globalBypass,
    compressorBypass,
    autoGainTarget,
    autoGainMeasure,
    autoGainEngage,
    settingSlot,        // A, B, C
    sidechain,          // filter sidechain lamp
    autoMakeup,         // compressor auto make-up lamp
    driveMode
};

struct VeltraneButtonLook
{
    VeltraneButtonRole role = VeltraneButtonRole::plain;
    bool dimmed = false;     // the chain (or, for the slots, the power) is off
    bool ready = false;      // engage: a measurement waits to be engaged
    float blink = 1.0f;      // brightness of a pulsing text (an engaged compressor bypass)

    bool operator== (const VeltraneButtonLook& o) const noexcept
    {
        return role == o.role && dimmed == o.dimmed && ready == o.ready && blink == o.blink;
    }
    bool operator!= (const VeltraneButtonLook& o) const noexcept { return ! operator== (o); }
};
