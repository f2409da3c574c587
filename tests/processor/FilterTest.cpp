/*
 * Tests the plug-in's four Butterworth filters, on the input and output, each high-pass or
 * low-pass. Most tests drive a ProcessorHarness: they set parameters, prepare, and measure sine
 * gain against the analytic response from probes. Others drive VeltraneOutputFilters,
 * VeltraneInputFilters or VeltraneFilterKind directly, calling advance once per sample before
 * process. Output is compared with the input delayed by twice the look-ahead. The tests cover
 * resting values that leave the signal untouched, 50 ms fade-ins, sidechain switches that keep a
 * filter out of the main path, clamping at 32 kHz, and fading everything out with the mix.
 */
#include "processor/dsp/filters/VeltraneFilterKind.h"
#include "processor/dsp/filters/VeltraneInputFilters.h"
#include "processor/dsp/filters/VeltraneOutputFilters.h"
#include "processor/parameters/VeltraneParameterIds.h"
#include "support/SignalProbes.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ids = VeltraneParameterIds;

namespace
{
// Converting to std::string compares characters, so the match does not depend on how the ids are
// stored.
bool isHighPass (const char* id)
{
    return std::string (id) == ids::inputHP || std::string (id) == ids::outputHP;
}

// Analytic response of the matching kind at frequency f for cutoff f0 at sample rate fs. Callers
// take its magnitude.
probes::Response butterworth (const char* id, double f, double f0, double fs)
{
    return isHighPass (id) ? probes::butterworthHighPass (f, f0, fs) : probes::butterworthLowPass (f, f0, fs);
}

// Largest |out - delayed in| over channel 0 from sample `from` on.
float maxDeviation (const juce::AudioBuffer<float>& in, const juce::AudioBuffer<float>& out, int latency, int from, int to)
{
    float worst = 0.0f;
    // Starting at no less than `latency` keeps n - latency non-negative; `to` is exclusive. A
    // result of exactly 0 means channel 0 is the delayed input sample for sample.
    for (int n = std::max (from, latency); n < to; ++n)
        worst = std::max (worst, std::abs (out.getSample (0, n) - in.getSample (0, n - latency)));
    return worst;
}
} // namespace

// `cutoff` is set directly as the parameter value and also used as a probe frequency in Hz.
struct FilterCase { const char* id; float cutoff; };

void PrintTo (const FilterCase& c, std::ostream* os)
{
    *os << c.id << " at " << c.cutoff << " Hz";
}

class FilterResponse : public ::testing::TestWithParam<FilterCase> {};

TEST_P (FilterResponse, SineProbesFollowTheButterworthDesign)
{
    const auto [id, cutoff] = GetParam();
    ProcessorHarness h;
    // Parameters are set before prepare so the filter starts at its target instead of fading
    // towards it.
    h.set (id, cutoff);
    h.prepare();

    // -3 dB at the cutoff.
    EXPECT_NEAR (probes::processorGainDb (h, cutoff), -3.0103, 0.02);

    for (double ratio : { 0.25, 0.5, 2.0, 4.0 })
    {
        const double f = cutoff * ratio;
        // Probes near Nyquist are skipped. At 48 kHz the limit is 21600 Hz, so 8000 Hz × 4 is
        // dropped while 8000 Hz × 2 is kept.
        if (f >= 0.45 * h.sampleRate)
            continue;
        const double expected = probes::toDb (std::abs (butterworth (id, f, cutoff, h.sampleRate)));
        EXPECT_NEAR (probes::processorGainDb (h, f), expected, 0.05) << f << " Hz";
    }

    // 12 dB per octave far below a high-pass; a low-pass only steepens towards half the
    // sample rate.
    const double far = isHighPass (id) ? cutoff / 8.0 : std::min (cutoff * 4.0, 6000.0);
    const double farther = isHighPass (id) ? far / 2.0 : far * 2.0;
    // A positive slope is the loss gained over the octave further into the stopband.
    const double slope = probes::processorGainDb (h, far, 1.0) - probes::processorGainDb (h, farther, 1.0);
    const double analytic = probes::toDb (std::abs (butterworth (id, far, cutoff, h.sampleRate)))
                          - probes::toDb (std::abs (butterworth (id, farther, cutoff, h.sampleRate)));
    EXPECT_NEAR (slope, analytic, 0.1);
    if (isHighPass (id))
    {
        EXPECT_NEAR (slope, 12.0, 0.1);
    }
    else if (far >= 2.0 * cutoff)
    {
        EXPECT_GE (slope, 12.0);
    }
}

INSTANTIATE_TEST_SUITE_P (AllFour, FilterResponse, ::testing::Values (
    FilterCase { ids::inputHP, 100.0f }, FilterCase { ids::inputHP, 1000.0f },
    FilterCase { ids::inputLP, 1000.0f }, FilterCase { ids::inputLP, 8000.0f },
    FilterCase { ids::outputHP, 100.0f }, FilterCase { ids::outputHP, 1000.0f },
    FilterCase { ids::outputLP, 1000.0f }, FilterCase { ids::outputLP, 8000.0f }));

// The high-pass rests at 20 Hz and the low-pass at 20 kHz. These cases show the high-pass engaging
// only between 20.1 and 20.11 Hz and above, and the low-pass only at 19998 Hz and below.
TEST (FilterEngagement, ThresholdsAroundTheRestingValues)
{
    using Type = VeltraneFilterKind::Type;
    struct Case { Type type; float frequency; bool engaged; };
    const Case cases[] = {
        { Type::highPass, 20.0f, false }, { Type::highPass, 20.05f, false }, { Type::highPass, 20.1f, false },
        { Type::highPass, 20.11f, true }, { Type::highPass, 21.0f, true },
        { Type::lowPass, 20000.0f, false }, { Type::lowPass, 19999.0f, false }, { Type::lowPass, 19998.0f, true },
    };

    for (const auto& c : cases)
    {
        VeltraneOutputFilters filters;
        // Prepared at the resting pair, so only the target set next can engage a filter.
        filters.prepare (48000.0, 20.0f, 20000.0f);
        const bool hp = c.type == Type::highPass;
        filters.setTargets (hp ? c.frequency : 20.0f, hp ? 20000.0f : c.frequency, true);

        // White noise: any running filter changes it.
        const auto noise = signals::noise (1, 9600, 0.5f);
        bool changed = false;
        for (int n = 0; n < noise.getNumSamples(); ++n)
        {
            filters.advance();
            // Exact comparison: a disengaged filter must pass every sample unchanged, not merely
            // close to it.
            changed |= filters.process (0, noise.getSample (0, n)) != noise.getSample (0, n);
        }

        EXPECT_EQ (changed, c.engaged) << c.frequency << " Hz";
    }
}

// advance returns the engagement amount for each sample. The expectations below describe a linear
// ramp of 1/2400 per call: (n + 1) / 2400, giving 0.5 at n = 1199 and 1.0 at n = 2399.
TEST (FilterEngagement, EngagingFadesInOverFiftyMilliseconds)
{
    VeltraneFilterKind kind (VeltraneFilterKind::Type::highPass);
    kind.prepare (48000.0, 20.0f);
    kind.setTargets (21.0f, true);

    int firstActive = -1, full = -1;
    float atHalfway = 0.0f;
    // Stops at the first full value, or after 4800 samples if none comes.
    for (int n = 0; n < 4800 && full < 0; ++n)
    {
        const float a = kind.advance();
        if (a > 0.0f && firstActive < 0)
            firstActive = n;
        if (n == 1199)
            atHalfway = a;
        if (a >= 1.0f)
            full = n;
    }

    // The ramp starts on the very first call after setTargets, not a sample later.
    EXPECT_EQ (firstActive, 0);
    EXPECT_NEAR (atHalfway, 0.5f, 0.001f);
    EXPECT_EQ (full, 2399); // 50 ms at 48 kHz
}

TEST (FilterEngagement, TwentyOneHertzFadesInWithoutAJump)
{
    ProcessorHarness h;
    // The output is delayed by twice the look-ahead, so each output sample n is compared with
    // input n - latency.
    const int latency = 2 * h.processor().getLookAheadSamples();
    const int change = 48 * 512; // a block boundary, 0.51 s in
    // 25 Hz lies just above the 21 Hz cutoff, so switching the high-pass on attenuates it but
    // still leaves a measurable signal.
    const auto in = signals::sine (2, change + 24000, 25.0, h.sampleRate, 0.5f);

    juce::AudioBuffer<float> before (in.getNumChannels(), change);
    for (int ch = 0; ch < 2; ++ch)
        before.copyFrom (ch, 0, in, ch, 0, change);
    const auto outBefore = h.run (before);
    EXPECT_EQ (maxDeviation (before, outBefore, latency, 0, change), 0.0f); // 20 Hz: out of the signal

    // Set between runs, so the change takes effect at the first sample of `after`.
    h.set (ids::inputHP, 21.0f);
    juce::AudioBuffer<float> after (in.getNumChannels(), 24000);
    for (int ch = 0; ch < 2; ++ch)
        after.copyFrom (ch, 0, in, ch, change, 24000);
    const auto outAfter = h.run (after);

    // Stitch input and output back together to compare with the delayed input.
    juce::AudioBuffer<float> out (2, in.getNumSamples());
    for (int ch = 0; ch < 2; ++ch)
    {
        out.copyFrom (ch, 0, outBefore, ch, 0, change);
        out.copyFrom (ch, change, outAfter, ch, 0, 24000);
    }

    // The change reaches the delayed output `latency` samples after it reaches the input.
    const int start = change + latency;
    // From 0.2 s after the change, when the 50 ms ramp has long finished.
    const float settled = maxDeviation (in, out, latency, start + 9600, in.getNumSamples());
    // Guards the ratios below: if the filter barely changed the signal, "small" and "large"
    // deviations would mean nothing.
    ASSERT_GT (settled, 0.05f);

    // The deviation grows with the 50 ms ramp: small at first, full after it.
    EXPECT_LT (maxDeviation (in, out, latency, start, start + 240), 0.15f * settled);
    EXPECT_LT (maxDeviation (in, out, latency, start, start + 1200), 0.6f * settled);
    EXPECT_GT (maxDeviation (in, out, latency, start + 2400, start + 4800), 0.5f * settled);
}

// `filter` and `sidechain` are parameter ids; `cutoff` is the filter frequency; `probe` lies in
// the band the filter removes; `switchOn` sends the filter to the detector only.
struct SidechainCase { const char* filter; const char* sidechain; float cutoff, probe; bool switchOn; };

void PrintTo (const SidechainCase& c, std::ostream* os)
{
    *os << c.filter << (c.switchOn ? " to the detector only" : " in both paths");
}

class FilterSidechain : public ::testing::TestWithParam<SidechainCase> {};

TEST_P (FilterSidechain, SwitchKeepsTheBandInTheOutputButNotInTheDetector)
{
    const auto c = GetParam();
    ProcessorHarness h;
    h.set (ids::compressorAThreshold, 5.0f / 6.0f); // -20 dB
    h.set (ids::compressorARatio, 2.0f);            // 4:1
    h.set (c.filter, c.cutoff);
    h.set (c.sidechain, c.switchOn ? 1.0f : 0.0f);
    // The harness is prepared after every parameter is set, so no fades are running when measuring
    // starts.
    h.prepare();

    // A 0.5 sine is 11 dB over the threshold: without the filter A takes 8.25 dB off.
    const double gain = probes::processorGainDb (h, c.probe, 1.0, 0.2, 0.5f);
    // Read right after the probe, so it reflects the probe's last block.
    const float reduction = h.processor().published().lastBlockMaxGainReductionDb[0].load();
    const double filterDb = probes::toDb (std::abs (c.filter == std::string (ids::inputHP)
                                                        ? probes::butterworthHighPass (c.probe, c.cutoff, h.sampleRate)
                                                        : probes::butterworthLowPass (c.probe, c.cutoff, h.sampleRate)));

    // Whatever the switch, the detector hears the filtered signal, so the probe band causes almost
    // no gain reduction.
    EXPECT_LT (reduction, 0.05f); // the detector hears the band filtered away
    // Switch on: the main path is unfiltered and the probe passes at 0 dB. Switch off: the filter
    // is in both paths and the output drops by its analytic response.
    EXPECT_NEAR (gain, c.switchOn ? 0.0 : filterDb, 0.1);
}

INSTANTIATE_TEST_SUITE_P (BothSwitches, FilterSidechain, ::testing::Values (
    SidechainCase { ids::inputHP, ids::inputHPSidechain, 1000.0f, 100.0f, true },
    SidechainCase { ids::inputHP, ids::inputHPSidechain, 1000.0f, 100.0f, false },
    SidechainCase { ids::inputLP, ids::inputLPSidechain, 1000.0f, 10000.0f, true },
    SidechainCase { ids::inputLP, ids::inputLPSidechain, 1000.0f, 10000.0f, false }));

// Control for the cases above: the same compressor settings without a filter do compress the 100
// Hz probe, and the output drop matches the reported reduction.
TEST (FilterSidechain, CompressorReactsWithoutTheFilter)
{
    ProcessorHarness h;
    h.set (ids::compressorAThreshold, 5.0f / 6.0f);
    h.set (ids::compressorARatio, 2.0f);
    h.prepare();
    const double gain = probes::processorGainDb (h, 100.0, 1.0, 0.2, 0.5f);
    const float reduction = h.processor().published().lastBlockMaxGainReductionDb[0].load();
    EXPECT_GT (reduction, 6.0f);
    EXPECT_NEAR (gain, -reduction, 0.3);
}

TEST (FilterSidechain, SwitchingBackIsSeamless)
{
    // The main-path filter kept running under the switch, so once the 50 ms crossfade
    // back is over its output continues exactly as if the switch had never been on.
    const auto in = signals::noise (2, 48000, 0.5f, 5);
    ProcessorHarness switched, plain;
    for (auto* h : { &switched, &plain })
    {
        h->set (ids::inputHP, 300.0f);
        h->prepare();
    }
    switched.set (ids::inputHPSidechain, 1.0f);

    // 24064 = 47 × 512.
    const int half = 24064; // a block boundary
    juce::AudioBuffer<float> first (2, half), second (2, 48000 - half);
    for (int ch = 0; ch < 2; ++ch)
    {
        first.copyFrom (ch, 0, in, ch, 0, half);
        second.copyFrom (ch, 0, in, ch, half, 48000 - half);
    }

    // Both harnesses process the same first half. Only `switched` has the high-pass out of its
    // main path.
    switched.run (first);
    plain.run (first);
    switched.set (ids::inputHPSidechain, 0.0f);
    const auto a = switched.run (second);
    const auto b = plain.run (second);
    const int latency = 2 * plain.processor().getLookAheadSamples();

    const int crossfade = 2400;

    // 2400 samples = the 50 ms crossfade at 48 kHz. Before that, the switched output is still
    // blending.
    for (int n = latency + crossfade; n < second.getNumSamples(); ++n)
        ASSERT_EQ (a.getSample (0, n), b.getSample (0, n)) << n;
}

TEST (FilterSidechain, DetectorPathIsTheFilterChainWhateverTheSwitches)
{
    // The detector path is high-pass then low-pass, like the output pair, whatever the
    // switches do to the main path; flipping them between blocks must not disturb it.
    VeltraneInputFilters input;
    // Prepared and targeted at the same 1 kHz high-pass and 2 kHz low-pass, so its channel-0
    // output is what the detector path must equal.
    VeltraneOutputFilters reference;
    input.prepare (48000.0, 1000.0f, 2000.0f);
    reference.prepare (48000.0, 1000.0f, 2000.0f);
    reference.setTargets (1000.0f, 2000.0f, true);

    const auto noise = signals::noise (1, 512 * 12, 0.5f, 13);
    // Six switch pairs, each held for two 512-sample blocks (block / 2), including every
    // combination and switching back.
    const bool switches[][2] = { { true, false }, { true, true }, { false, false }, { false, true }, { true, false }, { false, false } };

    for (int block = 0; block < 12; ++block)
    {
        const auto& sw = switches[block / 2];
        input.setTargets (1000.0f, 2000.0f, true, sw[0], sw[1]);
        // Switches are applied at block boundaries, between beginBlock and endBlock with the
        // channel count.
        input.beginBlock (2);

        for (int n = block * 512; n < (block + 1) * 512; ++n)
        {
            // Both filter sets advance once per sample, so their fades stay in step.
            input.advance();
            reference.advance();
            const float x = noise.getSample (0, n);
            const auto paths = input.process (0, x);
            // Channel 1 is processed so the input filters see a full stereo block; only channel
            // 0's detector output is checked.
            input.process (1, -x);
            const float expected = reference.process (0, x);
            ASSERT_EQ (paths.detector, expected) << "block " << block;
        }

        input.endBlock (2);
    }
}

// At 32 kHz the engaged low-pass designs at no more than 15680 Hz, which is 0.49 of the rate. The
// resting 20 kHz stays disengaged. 12000 Hz lies below the limit and is used as set.
TEST (FilterClamp, LowPassAt32kHzUsesAtMostTheClampedFrequency)
{
    struct Case { const char* id; float value; bool engaged; double designHz; };
    const Case cases[] = {
        { ids::outputLP, 20000.0f, false, 0.0 },
        { ids::outputLP, 19998.0f, true, 15680.0 },
        { ids::outputLP, 19000.0f, true, 15680.0 },
        { ids::inputLP, 19000.0f, true, 15680.0 },
        { ids::outputLP, 12000.0f, true, 12000.0 },
    };

    for (const auto& c : cases)
    {
        // Harness at 32 kHz with 512-sample blocks.
        ProcessorHarness h (32000.0, 512);
        h.set (c.id, c.value);
        h.prepare();

        if (! c.engaged)
        {
            const auto in = signals::noise (2, 16000, 0.5f);
            const auto out = h.run (in);
            // The disengaged filter must give the delayed input exactly.
            EXPECT_EQ (maxDeviation (in, out, 2 * h.processor().getLookAheadSamples(), 0, 16000), 0.0f);
            continue;
        }

        // The expected response uses the design frequency, not the set value. For a 19000 Hz
        // setting, probing at 15680 Hz should read the Butterworth -3 dB.
        for (double f : { 4000.0, 10000.0, c.designHz })
        {
            const double expected = probes::toDb (std::abs (probes::butterworthLowPass (f, c.designHz, 32000.0)));
            EXPECT_NEAR (probes::processorGainDb (h, f), expected, 0.05) << c.id << " " << c.value << " at " << f;
        }
    }
}

TEST (FilterMix, MixZeroFadesAllFourOut)
{
    ProcessorHarness h;
    h.set (ids::inputHP, 200.0f);
    h.set (ids::inputLP, 5000.0f);
    h.set (ids::outputHP, 200.0f);
    h.set (ids::outputLP, 5000.0f);
    h.prepare();

    const auto in = signals::noise (2, 48000, 0.5f, 9);
    // The split at 9728 = 19 × 512 falls on a block boundary.
    juce::AudioBuffer<float> first (2, 9728), second (2, 48000 - 9728);
    for (int ch = 0; ch < 2; ++ch)
    {
        first.copyFrom (ch, 0, in, ch, 0, 9728);
        second.copyFrom (ch, 0, in, ch, 9728, 48000 - 9728);
    }

    const int latency = 2 * h.processor().getLookAheadSamples();
    const auto filtered = h.run (first);
    // From 4800 on, the filters set before prepare are clearly shaping the noise.
    EXPECT_GT (maxDeviation (first, filtered, latency, 4800, 9728), 0.1f);

    h.set (ids::mix, 0.0f);
    const auto out = h.run (second);

    // Filters fade over 50 ms, the mix over 30 ms; then the input comes out exactly.
    bool exactAfterFade = true, changedDuringFade = false;
    for (int n = latency; n < second.getNumSamples(); ++n)
    {
        const bool same = out.getSample (0, n) == second.getSample (0, n - latency);
        // 2400 samples = 50 ms, long enough for both the filter and mix fades to finish. After
        // that the output must equal the delayed input exactly.
        if (n >= 2400 + latency)
            exactAfterFade &= same;
        else
            changedDuringFade |= ! same;
    }

    EXPECT_TRUE (exactAfterFade);
    EXPECT_TRUE (changedDuringFade);
}
