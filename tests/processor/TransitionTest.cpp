#include "presets/VeltraneFactoryPresets.h"
#include "presets/VeltranePresetValues.h"
#include "processor/parameters/VeltraneParameterIds.h"
#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iomanip>
#include <memory>
#include <string>
#include <vector>

namespace ids = VeltraneParameterIds;

// Every switch a user or a host can throw, every jump of a control and every preset or
// state load, measured on a steady 1 kHz tone at -12 dBFS with compressor A taking about
// 16 dB off: no sample-to-sample jump larger than 1.5 times the tone's own steepest step,
// and no level change faster than a 10 ms ramp.
namespace
{
constexpr double fs = 48000.0;
constexpr int block = 512;
constexpr double toneHz = 1000.0;
const float toneAmplitude = std::pow (10.0f, -12.0f / 20.0f);
constexpr int settleSamples = (int) (1.5 * fs);
constexpr int beforeSamples = (int) (0.1 * fs);
constexpr int afterSamples = (int) (0.5 * fs);
constexpr int envelopeWindow = 48; // one period of the tone

// Plays the tone through the processor block by block, keeping channel 0 of the output.
class TonePlayer
{
public:
    explicit TonePlayer (ProcessorHarness& h) : harness (h) {}

    void play (int numSamples, bool hostBypassed, std::vector<float>* out = nullptr)
    {
        juce::MidiBuffer midi;

        for (int done = 0; done < numSamples; done += block)
        {
            const int n = std::min (block, numSamples - done);
            juce::AudioBuffer<float> buffer (2, n);

            for (int j = 0; j < n; ++j, ++phase)
            {
                const auto v = (float) (toneAmplitude * std::sin (juce::MathConstants<double>::twoPi * toneHz * (double) phase / fs));
                buffer.setSample (0, j, v);
                buffer.setSample (1, j, v);
            }

            if (hostBypassed)
                harness.processor().processBlockBypassed (buffer, midi);
            else
                harness.processor().processBlock (buffer, midi);

            if (out != nullptr)
                out->insert (out->end(), buffer.getReadPointer (0), buffer.getReadPointer (0) + n);
        }
    }

private:
    ProcessorHarness& harness;
    long long phase = 0;
};

float largestStep (const std::vector<float>& y, size_t from, size_t to)
{
    float largest = 0.0f;
    for (size_t i = std::max<size_t> (from, 1); i < to; ++i)
        largest = std::max (largest, std::abs (y[i] - y[i - 1]));
    return largest;
}

// Peak per period of the tone.
std::vector<float> envelope (const std::vector<float>& y, size_t from, size_t to)
{
    std::vector<float> e;
    for (size_t i = from; i + envelopeWindow <= to; i += envelopeWindow)
        e.push_back (*std::max_element (y.begin() + (long) i, y.begin() + (long) (i + envelopeWindow),
                                        [] (float a, float b) { return std::abs (a) < std::abs (b); }));
    for (auto& v : e)
        v = std::abs (v);
    return e;
}

struct Transition
{
    std::string name;
    std::function<void (ProcessorHarness&)> before, change;
    bool bypassedBefore = false, bypassedAfter = false;
};

struct Figures
{
    float jumpRatio;    // largest jump over the tone's steepest step
    double fastestMs;   // the level change as a ramp of this length at its fastest rate
    double levelChangeDb;
};

// The threshold position at which compressor A takes `reduction` dB off the tone.
float thresholdFor (double reduction)
{
    float low = 0.5f, high = 1.0f;

    for (int i = 0; i < 14; ++i)
    {
        const float mid = 0.5f * (low + high);
        ProcessorHarness h (fs, block);
        h.set (ids::compressorAThreshold, mid);
        h.set (ids::compressorARatio, 2.0f); // 4:1
        h.prepare();
        TonePlayer player (h);
        player.play ((int) (0.5 * fs), false);
        (h.processor().published().lastBlockMaxGainReductionDb[0].load() < reduction ? low : high) = mid;
    }

    return 0.5f * (low + high);
}

Figures measure (const Transition& t, float threshold)
{
    ProcessorHarness h (fs, block);
    h.set (ids::compressorAThreshold, threshold);
    h.set (ids::compressorARatio, 2.0f);
    if (t.before)
        t.before (h);
    h.prepare();

    TonePlayer player (h);
    player.play (settleSamples, t.bypassedBefore);

    std::vector<float> y;
    player.play (beforeSamples, t.bypassedBefore, &y);
    t.change (h);
    player.play (afterSamples, t.bypassedAfter, &y);

    const size_t changeAt = (size_t) beforeSamples;
    const size_t steadyFrom = y.size() - (size_t) (0.1 * fs);
    const float toneStep = std::max (largestStep (y, 0, changeAt), largestStep (y, steadyFrom, y.size()));
    const float jump = largestStep (y, changeAt, y.size());

    const auto e = envelope (y, changeAt - (size_t) (0.02 * fs), y.size());
    const float initial = e.front(), final = e.back();
    float fastestPerWindow = 0.0f;
    for (size_t i = 1; i < e.size(); ++i)
        fastestPerWindow = std::max (fastestPerWindow, std::abs (e[i] - e[i - 1]));

    // A change too small to be a level change still may not move faster than 5 % of
    // the level per 10 ms.
    const float change = std::max (std::abs (final - initial), 0.05f * std::max (initial, final));
    const double windowMs = 1000.0 * envelopeWindow / fs;

    return { jump / toneStep,
             fastestPerWindow > 0.0f ? windowMs * change / fastestPerWindow : 1.0e9,
             20.0 * std::log10 (std::max (final, 1.0e-9f) / std::max (initial, 1.0e-9f)) };
}
} // namespace

TEST (Transitions, NoSwitchClicksOrStepsTheLevel)
{
    const float threshold = thresholdFor (16.0);

    {
        ProcessorHarness h (fs, block);
        h.set (ids::compressorAThreshold, threshold);
        h.set (ids::compressorARatio, 2.0f);
        h.prepare();
        TonePlayer player (h);
        player.play ((int) (0.5 * fs), false);
        ASSERT_NEAR (h.processor().published().lastBlockMaxGainReductionDb[0].load(), 16.0f, 0.5f) << "the fixture should reduce by 16 dB";
    }

    using P = ProcessorHarness;
    const auto to = [] (const char* id, float v) { return [id, v] (P& h) { h.set (id, v); }; };
    const auto both = [] (std::function<void (P&)> a, std::function<void (P&)> b) { return [a, b] (P& h) { a (h); b (h); }; };

    std::vector<Transition> transitions {
        { "host bypass engaged", nullptr, [] (P&) {}, false, true },
        { "host bypass released", nullptr, [] (P&) {}, true, false },
        { "compressor bypass on", nullptr, to (ids::compressorABypassed, 1.0f) },
        { "compressor bypass off", to (ids::compressorABypassed, 1.0f), to (ids::compressorABypassed, 0.0f) },
        { "threshold to 0", nullptr, to (ids::compressorAThreshold, 0.0f) },
        { "threshold from 0", to (ids::compressorAThreshold, 0.0f), [threshold] (P& h) { h.set (ids::compressorAThreshold, threshold); } },
        { "auto make-up on", nullptr, to (ids::compressorAAutoMakeup, 1.0f) },
        { "auto make-up off", to (ids::compressorAAutoMakeup, 1.0f), to (ids::compressorAAutoMakeup, 0.0f) },
        { "make-up 0 to 12 dB", nullptr, to (ids::compressorAMakeup, 12.0f) },
        { "make-up 12 to 0 dB", to (ids::compressorAMakeup, 12.0f), to (ids::compressorAMakeup, 0.0f) },
        { "mix to 0", nullptr, to (ids::mix, 0.0f) },
        { "mix from 0", to (ids::mix, 0.0f), to (ids::mix, 100.0f) },
        { "power off", nullptr, to (ids::enabled, 0.0f) },
        { "power on", to (ids::enabled, 0.0f), to (ids::enabled, 1.0f) },
        { "input high-pass to sidechain", to (ids::inputHP, 1000.0f), to (ids::inputHPSidechain, 1.0f) },
        { "input high-pass back from sidechain", both (to (ids::inputHP, 1000.0f), to (ids::inputHPSidechain, 1.0f)), to (ids::inputHPSidechain, 0.0f) },
        { "input low-pass to sidechain", to (ids::inputLP, 1000.0f), to (ids::inputLPSidechain, 1.0f) },
        { "character OH YEAH to ROUND ME", to (ids::inputDrive, 100.0f), to (ids::driveType, 1.0f) },
        { "character MUD SLIDE to FRESH BREEZE", both (to (ids::inputDrive, 100.0f), to (ids::driveType, 2.0f)), to (ids::driveType, 3.0f) },
        { "drive to 0", both (to (ids::inputDrive, 100.0f), to (ids::driveType, 1.0f)), to (ids::inputDrive, 0.0f) },
        { "drive from 0", to (ids::driveType, 1.0f), to (ids::inputDrive, 100.0f) },
        { "drive to 0 on MUD SLIDE", both (to (ids::inputDrive, 100.0f), to (ids::driveType, 2.0f)), to (ids::inputDrive, 0.0f) },
        { "drive from 0 on MUD SLIDE", to (ids::driveType, 2.0f), to (ids::inputDrive, 100.0f) },
        { "ratio 4:1 to 1:1", nullptr, to (ids::compressorARatio, 0.0f) },
        { "ratio 1:1 to 8:1", to (ids::compressorARatio, 0.0f), to (ids::compressorARatio, 3.0f) },
        { "ratio 4:1 to LIMIT", nullptr, to (ids::compressorARatio, 5.0f) },
        { "threshold 10 dB lower", nullptr, [threshold] (P& h) { h.set (ids::compressorAThreshold, threshold + 0.1f); } },
        { "threshold 10 dB higher", nullptr, [threshold] (P& h) { h.set (ids::compressorAThreshold, threshold - 0.1f); } },
        { "attack slowest to fastest", to (ids::compressorAAttack, 0.99f), to (ids::compressorAAttack, 0.0f) },
        { "release fastest to slowest", to (ids::compressorARelease, 0.0f), to (ids::compressorARelease, 0.99f) },
        // The filters alone: the compressor's own attack and release would blur their glides.
        { "input high-pass 20 Hz to 1 kHz", to (ids::compressorABypassed, 1.0f), to (ids::inputHP, 1000.0f) },
        { "input high-pass 1 kHz to 20 Hz", both (to (ids::compressorABypassed, 1.0f), to (ids::inputHP, 1000.0f)), to (ids::inputHP, 20.0f) },
        { "input low-pass 20 kHz to 1 kHz", to (ids::compressorABypassed, 1.0f), to (ids::inputLP, 1000.0f) },
        { "output high-pass 20 Hz to 1 kHz", to (ids::compressorABypassed, 1.0f), to (ids::outputHP, 1000.0f) },
        { "output low-pass 20 kHz to 1 kHz", to (ids::compressorABypassed, 1.0f), to (ids::outputLP, 1000.0f) },
    };

    // Preset loads set many parameters at once, a state load replaces the whole tree: from
    // the fixture, and from the default preset with the tone at full scale, where most
    // presets compress.
    const auto preset = [] (int i) { return [i] (P& h) { VeltranePresetValues::apply (h.processor().parameters, VeltranePresetValues::factory (i)); }; };
    const auto stateOf = [] (std::function<void (P&)> setUp)
    {
        ProcessorHarness source (fs, block);
        setUp (source);
        auto state = std::make_shared<juce::MemoryBlock>();
        source.processor().getStateInformation (*state);
        return [state] (P& h) { h.processor().setStateInformation (state->getData(), (int) state->getSize()); };
    };
    const auto fullScale = both (preset (0), to (ids::inputGain, 12.0f));

    for (int i = 0; i < VeltraneFactoryPresets::count; ++i)
    {
        const std::string name = VeltraneFactoryPresets::preset (i).name;
        transitions.push_back ({ "preset " + name, nullptr, preset (i) });
        transitions.push_back ({ "preset " + name + " at full scale", fullScale, preset (i) });
        transitions.push_back ({ "state of " + name + " at full scale", fullScale,
                                 stateOf (both (preset (i), to (ids::inputGain, 12.0f))) });
    }

    for (const auto& t : transitions)
    {
        const auto f = measure (t, threshold);
        std::cout << "[ figures  ] " << std::left << std::setw (38) << t.name << std::right << std::fixed
                  << std::setprecision (2) << " jump " << std::setw (5) << f.jumpRatio << " x tone step, level "
                  << std::setw (6) << std::setprecision (1) << f.levelChangeDb << " dB, at its fastest a "
                  << std::setw (6) << std::min (f.fastestMs, 9999.0) << " ms ramp" << std::endl;

        EXPECT_LE (f.jumpRatio, 1.5f) << t.name;
        EXPECT_GE (f.fastestMs, 9.95) << t.name; // a 10 ms ramp, as the faders make, is not faster
    }
}
