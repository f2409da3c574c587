#include "editor/model/VeltraneDisplayModel.h"

#include "editor/shell/VeltraneEditorTexts.h"
#include "processor/VeltraneAudioProcessor.h"
#include "processor/parameters/VeltraneCompressorParameterIds.h"
#include "processor/parameters/VeltraneParameterIds.h"

#include <cmath>

namespace
{
namespace ids = VeltraneParameterIds;
constexpr auto acquire = std::memory_order_acquire;
} // namespace

struct VeltraneDisplayModel::Raw
{
    explicit Raw (const juce::AudioProcessorValueTreeState& tree)
    {
        const auto at = [&tree] (const char* id) { return tree.getRawParameterValue (id); };
        enabled = at (ids::enabled);
        mix = at (ids::mix);
        inputGain = at (ids::inputGain);
        outputGain = at (ids::outputGain);
        inputDrive = at (ids::inputDrive);
        driveType = at (ids::driveType);
        inputVuReference = at (ids::inputVuReference);
        outputVuReference = at (ids::outputVuReference);
        inputHP = at (ids::inputHP);
        inputLP = at (ids::inputLP);
        outputHP = at (ids::outputHP);
        outputLP = at (ids::outputLP);
        for (size_t i = 0; i < 2; ++i)
        {
            const auto& c = veltraneCompressorParameterIds[i];
            compressors[i] = { at (c.bypassed), at (c.autoMakeup), at (c.ratio), at (c.threshold), at (c.attack),
                               at (c.release), tree.getParameter (c.makeup) };
        }
    }

    struct Compressor
    {
        const std::atomic<float>* bypassed, * autoMakeup, * ratio, * threshold, * attack, * release;
        const juce::RangedAudioParameter* makeup;   // shown on its normalised scale
    };

    const std::atomic<float>* enabled, * mix, * inputGain, * outputGain, * inputDrive, * driveType,
                            * inputVuReference, * outputVuReference, * inputHP, * inputLP, * outputHP, * outputLP;
    std::array<Compressor, 2> compressors;
};

VeltraneDisplayModel::VeltraneDisplayModel (VeltraneAudioProcessor& p)
    : published (p.published()), params (std::make_unique<Raw> (p.parameters))
{
}

VeltraneDisplayModel::~VeltraneDisplayModel() = default;

float VeltraneDisplayModel::raw (const std::atomic<float>* value) const noexcept
{
    return value != nullptr ? value->load() : 0.0f;
}

const VeltraneDisplayState& VeltraneDisplayModel::update (juce::uint32 now, bool analyticsView)
{
    current.analyticsView = analyticsView;
    readSwitches();
    readControls (now);
    readMeters();
    readLoudness (now);
    readCompressorPanels();
    if (analyticsView)
        readAnalytics();
    return current;
}

void VeltraneDisplayModel::clockChanged()
{
    measureBlink = {};
    loudnessDue = true;
}

void VeltraneDisplayModel::resetLoudnessReadings()
{
    current.loudness.texts.fill ("--");
    loudnessDue = true;
}

void VeltraneDisplayModel::readSwitches()
{
    auto& s = current;
    s.enabled = raw (params->enabled) >= 0.5f;
    for (size_t i = 0; i < 2; ++i)
    {
        const auto& c = params->compressors[i];
        s.compressors[i].enabled = raw (params->enabled);
        s.compressors[i].mix = raw (params->mix);
        s.compressors[i].bypassed = raw (c.bypassed);
        s.compressors[i].threshold = raw (c.threshold);
        s.autoMakeup[i] = raw (c.autoMakeup) >= 0.5f;
    }
    s.powerGlow = s.chainRunning();
}

void VeltraneDisplayModel::readControls (juce::uint32 now)
{
    namespace texts = VeltraneEditorTexts;
    auto& s = current;
    s.inputFaderText = inputFaderText.of (raw (params->inputGain), texts::faderValueText);
    s.outputFaderText = outputFaderText.of (raw (params->outputGain), texts::faderValueText);
    s.powerText = powerText.of (s.enabled ? 1.0f : 0.0f, [] (float on) { return on > 0.0f ? "ON" : "OFF"; });

    const int driveType = juce::roundToInt (raw (params->driveType));
    s.driveCharacter = driveCharacter.of ((float) driveType, [] (float type) { return texts::driveCharacterName ((int) type); });
    s.driveMudGlow = juce::jmin (raw (params->inputDrive), 100.0f) > 0.0f && driveType == 2;

    const bool measuring = published.autoGain.measuring.load (acquire);
    const bool ready = published.autoGain.ready.load (acquire);
    s.engaged = published.autoGain.engaged.load (acquire);
    s.engageReady = ready && ! s.engaged;
    s.measureLit = measureBlink.update (measuring, now);
    // The progress while measuring, -1 while not.
    s.measureText = measureText.of (measuring ? published.autoGain.progress.load (acquire) : -1.0f,
                                    [] (float progress) { return texts::measureText (progress >= 0.0f, progress); });

    // An engaged compressor bypass pulses its text; the brightness is kept to the steps a
    // colour can show, so that a pause between two steps repaints nothing.
    const auto phase = juce::MathConstants<double>::twoPi * (double) now / bypassBlinkPeriodMs;
    const auto pulse = (float) (0.35 + 0.65 * (0.5 + 0.5 * std::sin (phase)));
    for (size_t i = 0; i < 2; ++i)
        s.bypassBlink[i] = s.compressorBypassed (i) && s.chainRunning() ? (float) juce::roundToInt (pulse * 255.0f) / 255.0f
                                                                        : 1.0f;
}

void VeltraneDisplayModel::readMeters()
{
    auto& s = current;
    const auto enabled = raw (params->enabled);
    for (int side = 0; side < 2; ++side)
    {
        const auto reference = raw (side == 0 ? params->inputVuReference : params->outputVuReference);
        for (int ch = 0; ch < 2; ++ch)
            s.levelMeters[(size_t) (side * 2 + ch)] = VeltraneVuMeter::levelMeter (
                ch, published.vuLevelDb[side][ch].load (acquire), published.peakHoldDb[side][ch].load (acquire),
                reference, enabled);

        auto& digital = s.digitalMeters[(size_t) side];
        digital.enabled = s.enabled;
        for (size_t ch = 0; ch < 2; ++ch)
        {
            digital.blockPeakDb[ch] = published.blockPeakDb[side][ch].load (acquire);
            digital.peakHoldDb[ch] = published.peakHoldDb[side][ch].load (acquire);
        }
    }

    for (size_t i = 0; i < 2; ++i)
    {
        const auto& c = s.compressors[i];
        s.gainReductionMeters[i] = VeltraneVuMeter::gainReductionMeter (published.gainReductionDb[i].load (acquire),
                                                                        c.enabled, c.bypassed, c.mix, c.threshold);
    }
}

void VeltraneDisplayModel::readLoudness (juce::uint32 now)
{
    namespace texts = VeltraneEditorTexts;
    auto& l = current.loudness;

    // Peaks every tick, the slower values twice a second.
    l.texts[4] = samplePeakText.of (published.maxSamplePeakDb.load (acquire), texts::loudnessText);
    l.texts[5] = truePeakText.of (published.maxTruePeakDb.load (acquire), texts::loudnessText);
    if (loudnessDue || now - loudnessUpdateTime >= loudnessUpdateMs)   // unsigned: safe across the wrap
    {
        loudnessDue = false;
        loudnessUpdateTime = now;
        const std::array<float, 4> slow { published.shortTermLufs.load (acquire), published.momentaryLufs.load (acquire),
                                          published.integratedLufs.load (acquire),
                                          published.loudnessRangeLu.load (acquire) };
        for (size_t i = 0; i < slow.size(); ++i)
            l.texts[i] = texts::loudnessText (slow[i]);
    }

    l.shortTermValid = published.shortTermValid.load (acquire);
    l.momentaryValid = published.momentaryValid.load (acquire);
    l.integratedValid = published.integratedValid.load (acquire);
    l.momentaryLufs = published.momentaryLufs.load (acquire);
    l.shortTermLufs = published.shortTermLufs.load (acquire);
}

void VeltraneDisplayModel::readCompressorPanels()
{
    for (size_t i = 0; i < 2; ++i)
    {
        const auto& c = params->compressors[i];
        auto& v = current.compressorPanels[i];
        v.switches = current.compressors[i];
        v.ratio = raw (c.ratio);
        v.threshold = raw (c.threshold);
        v.attack = raw (c.attack);
        v.release = raw (c.release);
        v.makeup = c.makeup != nullptr ? c.makeup->getValue() : 0.0f;
        v.autoMakeup = current.autoMakeup[i];
    }
}

void VeltraneDisplayModel::readAnalytics()
{
    auto& s = current;
    for (int side = 0; side < 2; ++side)
    {
        auto& f = s.spectrumFilters[(size_t) side];
        f.highPassHz = raw (side == 0 ? params->inputHP : params->outputHP);
        f.lowPassHz = raw (side == 0 ? params->inputLP : params->outputLP);
        f.enabled = raw (params->enabled);
        f.mix = raw (params->mix);
        f.sampleRate = published.sampleRate.load (acquire);
        s.spectra[(size_t) side] = VeltraneSpectrumDisplay::readLevels (published.spectrumDb[side]);
    }
    for (int i = 0; i < 2; ++i)
        s.histories[(size_t) i] = VeltraneCompressorAnalytics::readHistory (published, i);
}
