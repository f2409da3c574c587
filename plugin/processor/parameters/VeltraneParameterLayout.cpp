#include "processor/VeltraneAudioProcessor.h"
#include "processor/parameters/VeltraneFaderScale.h"
#include "processor/parameters/VeltraneParameterIds.h"

#include <memory>
#include <vector>

namespace
{
namespace ids = VeltraneParameterIds;

using Layout = juce::AudioProcessorValueTreeState::ParameterLayout;
using FloatParam = juce::AudioParameterFloat;
using BoolParam = juce::AudioParameterBool;
using ChoiceParam = juce::AudioParameterChoice;

juce::ParameterID pid (const char* id)
{
    return juce::ParameterID { id, 0 };
}

std::unique_ptr<FloatParam> floatParam (const char* id, const juce::String& name,
                                        juce::NormalisableRange<float> range, float def,
                                        const juce::String& label = {})
{
    return std::make_unique<FloatParam> (pid (id), name, range, def,
                                         juce::AudioParameterFloatAttributes().withLabel (label));
}

std::unique_ptr<FloatParam> fader (const char* id, const juce::String& name)
{
    return floatParam (id, name, VeltraneAudioProcessor::makeFaderRange(), 0.0f, "dB");
}

std::unique_ptr<FloatParam> frequency (const char* id, const juce::String& name, float lo, float hi, float def)
{
    return floatParam (id, name, { lo, hi, 1.0f, 0.35f }, def, "Hz");
}

std::unique_ptr<FloatParam> knobPosition (const char* id, float def)
{
    return floatParam (id, id, { 0.0f, 1.0f, 0.001f, 1.0f }, def);
}

std::unique_ptr<BoolParam> switchParam (const char* id, const juce::String& name, bool def)
{
    return std::make_unique<BoolParam> (pid (id), name, def);
}

std::unique_ptr<ChoiceParam> choice (const char* id, const juce::String& name,
                                     const juce::StringArray& choices, int def)
{
    return std::make_unique<ChoiceParam> (pid (id), name, choices, def);
}

const juce::StringArray vuReferences { "0 dB", "-6 dB", "-12 dB", "-18 dB", "-24 dB" };
const juce::StringArray ratios { "1:1", "2:1", "4:1", "8:1", "10:1", "LIMIT" };
} // namespace

juce::NormalisableRange<float> VeltraneAudioProcessor::makeFaderRange()
{
    return juce::NormalisableRange<float> (
        VeltraneFaderScale::minimumDb, VeltraneFaderScale::maximumDb,
        [] (float, float, float normalised) { return VeltraneFaderScale::normalisedToDb (normalised); },
        [] (float, float, float db) { return VeltraneFaderScale::dbToNormalised (db); },
        [] (float start, float end, float db) { return VeltraneFaderScale::snapDb (start, end, db); });
}

juce::AudioProcessorValueTreeState::ParameterLayout VeltraneAudioProcessor::createParameterLayout()
{
    std::vector<std::unique_ptr<juce::RangedAudioParameter>> p;

    p.push_back (fader (ids::inputGain, "Input"));
    p.push_back (fader (ids::outputGain, "Output"));
    p.push_back (floatParam (ids::inputDrive, "SHAPER", { 0.0f, 100.0f, 0.1f, 1.0f }, 0.0f, "%"));
    p.push_back (frequency (ids::inputHP, "Input High Pass", 20.0f, 1000.0f, 20.0f));
    p.push_back (frequency (ids::inputLP, "Input Low Pass", 1000.0f, 20000.0f, 20000.0f));
    p.push_back (switchParam (ids::inputHPSidechain, "Input High Pass Sidechain", false));
    p.push_back (switchParam (ids::inputLPSidechain, "Input Low Pass Sidechain", false));
    p.push_back (frequency (ids::outputHP, "Output High Pass", 20.0f, 1000.0f, 20.0f));
    p.push_back (frequency (ids::outputLP, "Output Low Pass", 1000.0f, 20000.0f, 20000.0f));
    p.push_back (floatParam (ids::mix, "Mix", { 0.0f, 100.0f, 0.1f, 1.0f }, 100.0f, "%"));
    p.push_back (choice (ids::inputVuReference, "Input VU Reference", vuReferences, 3));
    p.push_back (choice (ids::outputVuReference, "Output VU Reference", vuReferences, 3));
    p.push_back (choice (ids::vuSpeed, "VU Meter Speed", { "SLOW", "NORMAL", "FAST" }, 2));
    p.push_back (choice (ids::driveOversampling, "Drive Oversampling", { "OFF", "2x", "4x", "8x" }, 0));
    p.push_back (choice (ids::driveType, "Shape Character",
                         { "OH YEAH...", "ROUND ME", "MUD SLIDE", "FRESH BREEZE" }, 0));
    p.push_back (switchParam (ids::compressorABypassed, "Compressor A Bypass", false));
    p.push_back (switchParam (ids::compressorBBypassed, "Compressor B Bypass", false));
    p.push_back (switchParam (ids::compressorAAutoMakeup, "Compressor A Auto Makeup", false));
    p.push_back (switchParam (ids::compressorBAutoMakeup, "Compressor B Auto Makeup", false));
    p.push_back (choice (ids::compressorARatio, "Compressor A Ratio", ratios, 1));
    p.push_back (choice (ids::compressorBRatio, "Compressor B Ratio", ratios, 1));
    p.push_back (knobPosition (ids::compressorAThreshold, 0.0f));
    p.push_back (knobPosition (ids::compressorBThreshold, 0.0f));
    p.push_back (floatParam (ids::compressorAMakeup, "Compressor Makeup Gain", { 0.0f, 12.0f, 0.1f, 1.0f }, 0.0f, "dB"));
    p.push_back (floatParam (ids::compressorBMakeup, "Compressor Makeup Gain", { 0.0f, 12.0f, 0.1f, 1.0f }, 0.0f, "dB"));
    p.push_back (knobPosition (ids::compressorAAttack, 0.5f));
    p.push_back (knobPosition (ids::compressorARelease, 0.5f));
    p.push_back (knobPosition (ids::compressorBAttack, 0.5f));
    p.push_back (knobPosition (ids::compressorBRelease, 0.5f));
    p.push_back (switchParam (ids::enabled, "Enabled", true));

    return { p.begin(), p.end() };
}
