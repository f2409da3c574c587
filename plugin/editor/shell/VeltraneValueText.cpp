#include "VeltraneValueText.h"

#include "editor/shell/VeltraneEditorTexts.h"
#include "editor/instruments/VeltraneSpectrumDisplay.h"
#include "processor/dsp/dynamics/VeltraneCompressor.h"
#include "processor/parameters/VeltraneParameterIds.h"

#include <cmath>

namespace VeltraneValueText
{
namespace
{
namespace ids = VeltraneParameterIds;

constexpr float offPosition = 0.0001f;   // a threshold at or below this switches its compressor off

struct Entry
{
    const char* id;
    const char* name;
};

const Entry names[] = {
    { ids::inputGain, "INPUT" },
    { ids::outputGain, "OUTPUT" },
    { ids::inputDrive, "SHAPER" },
    { ids::inputHP, "INPUT HIGH PASS" },
    { ids::inputLP, "INPUT LOW PASS" },
    { ids::inputHPSidechain, "HIGH PASS TO DETECTOR" },
    { ids::inputLPSidechain, "LOW PASS TO DETECTOR" },
    { ids::outputHP, "OUTPUT HIGH PASS" },
    { ids::outputLP, "OUTPUT LOW PASS" },
    { ids::mix, "MIX" },
    { ids::inputVuReference, "INPUT VU REFERENCE" },
    { ids::outputVuReference, "OUTPUT VU REFERENCE" },
    { ids::vuSpeed, "VU SPEED" },
    { ids::driveOversampling, "OVERSAMPLING" },
    { ids::driveType, "CHARACTER" },
    { ids::compressorABypassed, "BYPASS A" },
    { ids::compressorBBypassed, "BYPASS B" },
    { ids::compressorAAutoMakeup, "AUTO MAKE-UP A" },
    { ids::compressorBAutoMakeup, "AUTO MAKE-UP B" },
    { ids::compressorARatio, "RATIO A" },
    { ids::compressorBRatio, "RATIO B" },
    { ids::compressorAThreshold, "THRESHOLD A" },
    { ids::compressorBThreshold, "THRESHOLD B" },
    { ids::compressorAMakeup, "MAKE-UP A" },
    { ids::compressorBMakeup, "MAKE-UP B" },
    { ids::compressorAAttack, "ATTACK A" },
    { ids::compressorARelease, "RELEASE A" },
    { ids::compressorBAttack, "ATTACK B" },
    { ids::compressorBRelease, "RELEASE B" },
    { ids::enabled, "POWER" },
};

bool isOneOf (const juce::String& id, std::initializer_list<const char*> candidates)
{
    for (auto* c : candidates)
        if (id == c)
            return true;
    return false;
}
} // namespace

juce::String controlName (const juce::String& parameterId)
{
    for (const auto& e : names)
        if (parameterId == e.id)
            return e.name;
    return parameterId;
}

juce::String timeText (double seconds)
{
    const auto ms = seconds * 1000.0;
    if (juce::roundToInt (ms * 100.0) < 100)
        return juce::String (ms, 2) + " ms";
    if (juce::roundToInt (ms * 10.0) < 100)
        return juce::String (ms, 1) + " ms";
    if (juce::roundToInt (ms) < 1000)
        return juce::String (juce::roundToInt (ms)) + " ms";
    return juce::String (seconds, 2) + " s";
}

juce::String signedDecibelText (float db)
{
    const auto tenths = juce::roundToInt (db * 10.0f);
    const auto text = juce::String ((double) tenths / 10.0, 1) + " dB";
    return tenths > 0 ? "+" + text : text;
}

juce::String percentText (float percent)
{
    const auto tenths = juce::roundToInt (percent * 10.0f);
    if (tenths % 10 == 0)
        return juce::String (tenths / 10) + " %";
    return juce::String ((double) tenths / 10.0, 1) + " %";
}

juce::String valueText (const juce::RangedAudioParameter& parameter, float v)
{
    const auto& id = parameter.paramID;

    if (const auto* choice = dynamic_cast<const juce::AudioParameterChoice*> (&parameter))
    {
        const auto index = juce::jlimit (0, juce::jmax (0, choice->choices.size() - 1), juce::roundToInt (v));
        return choice->choices[index];
    }

    if (isOneOf (id, { ids::inputGain, ids::outputGain }))
        return VeltraneEditorTexts::faderValueText (v);

    if (isOneOf (id, { ids::inputDrive, ids::mix }))
        return percentText (v);

    if (isOneOf (id, { ids::inputHP, ids::outputHP }))
        return frequencyText (v, true);

    if (isOneOf (id, { ids::inputLP, ids::outputLP }))
        return frequencyText (v, false);

    if (isOneOf (id, { ids::compressorAThreshold, ids::compressorBThreshold }))
        return v <= offPosition ? juce::String ("OFF") : signedDecibelText (VeltraneCompressor::thresholdDb (v));

    if (isOneOf (id, { ids::compressorAAttack, ids::compressorBAttack }))
        return timeText (VeltraneCompressor::attackSeconds (v));

    if (isOneOf (id, { ids::compressorARelease, ids::compressorBRelease }))
        return timeText (VeltraneCompressor::releaseSeconds (v));

    if (isOneOf (id, { ids::compressorAMakeup, ids::compressorBMakeup }))
        return signedDecibelText (v);

    // The switches.
    return v >= 0.5f ? "ON" : "OFF";
}
} // namespace VeltraneValueText
