#include "editor/model/VeltraneDisplayChanges.h"

#include "VeltraneJuceCompat.h"

namespace
{
bool sameFilters (const VeltraneSpectrumDisplay::Filters& a, const VeltraneSpectrumDisplay::Filters& b) noexcept
{
    return juce::exactlyEqual (a.highPassHz, b.highPassHz) && juce::exactlyEqual (a.lowPassHz, b.lowPassHz)
        && juce::exactlyEqual (a.enabled, b.enabled) && juce::exactlyEqual (a.mix, b.mix)
        && juce::exactlyEqual (a.sampleRate, b.sampleRate);
}

bool sameSwitches (const VeltraneCompressorSwitches& a, const VeltraneCompressorSwitches& b) noexcept
{
    return juce::exactlyEqual (a.enabled, b.enabled) && juce::exactlyEqual (a.mix, b.mix)
        && juce::exactlyEqual (a.bypassed, b.bypassed) && juce::exactlyEqual (a.threshold, b.threshold);
}

bool sameHistory (const VeltraneCompressorAnalytics::History& a, const VeltraneCompressorAnalytics::History& b) noexcept
{
    return a.writePos == b.writePos && a.level == b.level && a.reduction == b.reduction;
}
} // namespace

VeltraneDisplayChanges VeltraneDisplayChanges::between (const VeltraneDisplayState& a, const VeltraneDisplayState& b)
{
    VeltraneDisplayChanges c;
    c.controls = a.enabled != b.enabled || a.inputFaderText != b.inputFaderText || a.outputFaderText != b.outputFaderText
                 || a.powerText != b.powerText || a.driveCharacter != b.driveCharacter || a.measureText != b.measureText
                 || a.driveMudGlow != b.driveMudGlow || a.measureLit != b.measureLit || a.engaged != b.engaged
                 || a.engageReady != b.engageReady || a.bypassBlink != b.bypassBlink || a.autoMakeup != b.autoMakeup
                 || a.chainRunning() != b.chainRunning();
    c.view = a.analyticsView != b.analyticsView;
    if (c.view)
        return c;

    c.powerGlow = a.powerGlow != b.powerGlow;
    c.loudness = ! VeltraneLoudnessStrip::looksSame (a.loudness, b.loudness);
    for (size_t i = 0; i < 2; ++i)
    {
        c.digitalMeters[i] = ! VeltraneDigitalMeter::looksSame (a.digitalMeters[i], b.digitalMeters[i]);
        c.compressorPanels[i] = a.compressorPanels[i] != b.compressorPanels[i];
    }

    if (b.analyticsView)
    {
        for (size_t i = 0; i < 2; ++i)
        {
            c.spectra[i] = a.spectra[i] != b.spectra[i] || ! sameFilters (a.spectrumFilters[i], b.spectrumFilters[i]);
            c.compressorAnalytics[i] = ! sameHistory (a.histories[i], b.histories[i])
                                       || ! sameSwitches (a.compressors[i], b.compressors[i]);
        }
        return c;
    }

    for (size_t i = 0; i < a.levelMeters.size(); ++i)
        c.levelMeters[i] = ! VeltraneVuMeter::looksSame (a.levelMeters[i], b.levelMeters[i]);
    for (size_t i = 0; i < 2; ++i)
        c.gainReductionMeters[i] = ! VeltraneVuMeter::looksSame (a.gainReductionMeters[i], b.gainReductionMeters[i]);
    return c;
}

bool VeltraneDisplayChanges::any() const noexcept
{
    const auto anyOf = [] (const auto& flags)
    {
        for (bool f : flags)
            if (f)
                return true;
        return false;
    };
    return view || controls || powerGlow || loudness || anyOf (levelMeters) || anyOf (gainReductionMeters)
        || anyOf (digitalMeters) || anyOf (compressorPanels) || anyOf (spectra) || anyOf (compressorAnalytics);
}
