/*
 * Tests VeltraneLoudnessMeter: momentary, short-term and integrated loudness, loudness range, and
 * held sample and true peaks. Signal builds stereo or mono float signals segment by segment. feed
 * pushes a sample range into the meter in blocks, and measured returns a prepared meter that has
 * heard a whole signal. referenceLoudness runs the same samples through libebur128 in 100 ms
 * steps, to compare with EBU Tech 3341/3342 expectations. Later tests cover block-size
 * independence, gating, peaks, reset and clearReadouts. They also check the figures the processor
 * publishes through a ProcessorHarness over material with digital silences.
 */
#include "processor/dsp/metering/VeltraneLoudnessMeter.h"
#include "support/ProcessorHarness.h"

#include <ebur128.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <iomanip>
#include <iostream>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace
{
constexpr double twoPi = 6.283185307179586;

// Converts dB to linear gain: -20 dB gives 0.1.
double gainOf (double db) { return std::pow (10.0, db / 20.0); }

// A synthesised test signal, built segment by segment.
struct Signal
{
    double rate = 48000.0;
    // One vector per channel. Every builder appends the same count to each, so all channels keep
    // the same length.
    std::vector<std::vector<float>> channels;

    Signal (double sampleRate, int numChannels) : rate (sampleRate), channels ((size_t) numChannels) {}

    // Needs at least one channel.
    int length() const { return (int) channels[0].size(); }
    // Rounds to the nearest sample. 0.4 s is 19200 samples at 48 kHz and 17640 at 44.1 kHz.
    int samples (double seconds) const { return (int) std::lrint (seconds * rate); }

    // Sine of the given peak level in every channel, phase continuous across segments.
    Signal& sine (double seconds, double peakDbfs, double frequency = 1000.0, double startPhase = 0.0)
    {
        // The sine's amplitude is its peak: -20 dBFS gives 0.1.
        const double amplitude = gainOf (peakDbfs);
        const int n = samples (seconds);

        for (auto& channel : channels)
        {
            // The sample index carries on from the channel's current length, so consecutive sine
            // segments join without a phase jump.
            const auto start = (double) channel.size();

            for (int j = 0; j < n; ++j)
                channel.push_back ((float) (amplitude * std::sin (twoPi * frequency * (start + j) / rate + startPhase)));
        }

        return *this;
    }

    // Raised-cosine fades over the first and last `seconds`.
    Signal& fadeEnds (double seconds)
    {
        const int n = samples (seconds);

        for (auto& channel : channels)
            for (int j = 0; j < n; ++j)
            {
                // Rises from 0 at j = 0 to just under 1 at j = n - 1, and is applied mirrored to
                // the end. This needs n no more than half the signal's length.
                const auto gain = (float) (0.5 - 0.5 * std::cos (twoPi * 0.5 * j / n));
                channel[(size_t) j] *= gain;
                channel[channel.size() - 1 - (size_t) j] *= gain;
            }

        return *this;
    }

    // Uniform white noise of the given RMS level, low-passed by a one-pole filter with the
    // given coefficient (0 = white), independent in each channel.
    Signal& noise (double seconds, double rmsDbfs, std::mt19937& random, double smoothing = 0.0)
    {
        // A uniform distribution on [-a, a] has an RMS of a / √3, so a = rms × √3.
        const double amplitude = gainOf (rmsDbfs) * std::sqrt (3.0);
        std::uniform_real_distribution<double> uniform (-amplitude, amplitude);
        const int n = samples (seconds);

        for (auto& channel : channels)
        {
            // The filter state restarts at 0 for each channel and each call.
            double state = 0.0;
            // The one-pole filter y = s·y + (1 - s)·x scales white noise power by (1 - s) / (1 +
            // s), and makeUp restores the RMS. For s = 0.6 the factor is √(1.6 / 0.4) = 2.
            const double makeUp = std::sqrt ((1.0 + smoothing) / (1.0 - smoothing));

            for (int j = 0; j < n; ++j)
            {
                // Channels draw from the shared generator in turn, so they are independent, and
                // the result depends on the order of calls.
                state = smoothing * state + (1.0 - smoothing) * uniform (random);
                channel.push_back ((float) (makeUp * state));
            }
        }

        return *this;
    }

    // Digital silence.
    Signal& silence (double seconds)
    {
        for (auto& channel : channels)
            channel.insert (channel.end(), (size_t) samples (seconds), 0.0f);

        return *this;
    }

    // A different tone in each channel, for checking the weighting over frequency.
    Signal& tones (double seconds, double leftDbfs, double leftHz, double rightDbfs, double rightHz)
    {
        // Two settings, so the signal needs at most two channels. Each call restarts its phase at
        // j = 0, unlike sine.
        const std::array<std::pair<double, double>, 2> settings { { { leftDbfs, leftHz }, { rightDbfs, rightHz } } };
        const int n = samples (seconds);

        for (size_t ch = 0; ch < channels.size(); ++ch)
        {
            const double amplitude = gainOf (settings[ch].first);

            for (int j = 0; j < n; ++j)
                channels[ch].push_back ((float) (amplitude * std::sin (twoPi * settings[ch].second * j / rate)));
        }

        return *this;
    }
};

// end < 0 means the end of the signal. The last block is shortened to fit. `pointers` holds two
// entries, so at most two channels.
void feed (VeltraneLoudnessMeter& meter, const Signal& signal, int blockSize, int begin = 0, int end = -1)
{
    if (end < 0)
        end = signal.length();

    std::array<const float*, 2> pointers {};

    for (int start = begin; start < end; start += blockSize)
    {
        for (size_t ch = 0; ch < signal.channels.size(); ++ch)
            pointers[ch] = signal.channels[ch].data() + start;

        meter.process (pointers.data(), (int) signal.channels.size(), std::min (blockSize, end - start));
    }
}

// Returns a meter prepared at the signal's rate that has heard the whole signal in blocks of
// `blockSize`.
std::unique_ptr<VeltraneLoudnessMeter> measured (const Signal& signal, int blockSize = 512)
{
    auto meter = std::make_unique<VeltraneLoudnessMeter>();
    meter->prepare (signal.rate);
    feed (*meter, signal, blockSize);
    return meter;
}

struct Readouts
{
    float momentary, shortTerm, integrated, range, samplePeak, truePeak;
    bool momentaryValid, shortTermValid, integratedValid;
};

Readouts readouts (const VeltraneLoudnessMeter& m)
{
    return { m.momentary(), m.shortTerm(), m.integrated(), m.loudnessRange(), m.maxSamplePeakDb(),
             m.maxTruePeakDb(), m.momentaryValid(), m.shortTermValid(), m.integratedValid() };
}

// Peaks are left out so callers can compare them separately, as the reset tests do when peaks are
// kept.
void expectSameLoudness (const Readouts& a, const Readouts& b)
{
    EXPECT_EQ (a.momentary, b.momentary);
    EXPECT_EQ (a.shortTerm, b.shortTerm);
    EXPECT_EQ (a.integrated, b.integrated);
    EXPECT_EQ (a.range, b.range);
    EXPECT_EQ (a.momentaryValid, b.momentaryValid);
    EXPECT_EQ (a.shortTermValid, b.shortTermValid);
    EXPECT_EQ (a.integratedValid, b.integratedValid);
}

// libebur128's reading of the same signal, with the largest momentary and short-term
// loudness taken every 100 ms once each window has filled.
struct Reference
{
    double integrated = 0, range = 0, momentary = 0, shortTerm = 0, truePeakDb = 0;
    // Starting at -HUGE_VAL lets the first valid reading replace each maximum.
    double maxMomentary = -HUGE_VAL, maxShortTerm = -HUGE_VAL;
};

Reference referenceLoudness (const Signal& signal)
{
    const auto numChannels = (unsigned) signal.channels.size();
    // ebur128_destroy takes a pointer to the pointer, so the deleter passes the address of its own
    // copy.
    std::unique_ptr<ebur128_state, void (*) (ebur128_state*)> state (
        ebur128_init (numChannels, (unsigned long) signal.rate, EBUR128_MODE_I | EBUR128_MODE_LRA | EBUR128_MODE_TRUE_PEAK),
        [] (ebur128_state* s) { ebur128_destroy (&s); });

    // libebur128 takes interleaved frames: frame j holds each channel's sample j in turn.
    std::vector<float> interleaved ((size_t) signal.length() * numChannels);

    for (size_t j = 0; j < (size_t) signal.length(); ++j)
        for (size_t ch = 0; ch < numChannels; ++ch)
            interleaved[j * numChannels + ch] = signal.channels[ch][j];

    Reference r;
    // 100 ms of samples: 4800 at 48 kHz, 4410 at 44.1 kHz.
    const auto step = (size_t) signal.samples (0.1);

    for (size_t done = 0; done < (size_t) signal.length(); done += step)
    {
        const auto n = std::min (step, (size_t) signal.length() - done);
        EXPECT_EQ (ebur128_add_frames_float (state.get(), interleaved.data() + done * numChannels, n), EBUR128_SUCCESS);

        // A final partial step is added to the measurement but not read for the maxima.
        if (n < step)
            break;

        double value = 0.0;

        // The momentary maximum is read only once 400 ms have been added, and the short-term only
        // after 3 s, so each window is full.
        if (done + n >= (size_t) signal.samples (0.4) && ebur128_loudness_momentary (state.get(), &value) == EBUR128_SUCCESS)
            r.maxMomentary = std::max (r.maxMomentary, value);

        if (done + n >= (size_t) signal.samples (3.0) && ebur128_loudness_shortterm (state.get(), &value) == EBUR128_SUCCESS)
            r.maxShortTerm = std::max (r.maxShortTerm, value);
    }

    // Final readings after every sample has been added.
    ebur128_loudness_global (state.get(), &r.integrated);
    ebur128_loudness_range (state.get(), &r.range);
    ebur128_loudness_momentary (state.get(), &r.momentary);
    ebur128_loudness_shortterm (state.get(), &r.shortTerm);

    double truePeak = 0.0;

    for (unsigned ch = 0; ch < numChannels; ++ch)
    {
        double channelPeak = 0.0;
        ebur128_true_peak (state.get(), ch, &channelPeak);
        truePeak = std::max (truePeak, channelPeak);
    }

    // Largest linear true peak over all channels, in dB.
    r.truePeakDb = 20.0 * std::log10 (truePeak);
    return r;
}

// Noise bursts of different levels and colours over a quiet bed.
Signal noiseBursts()
{
    // 3 rounds of 8 bursts of 1.2 s, each colour set by smoothing 0, 0.1 … 0.7, each followed by
    // 0.3 s at -62 dB: 36 s in all.
    Signal s (48000.0, 2);
    std::mt19937 random (7);
    const std::array<double, 8> levels { -18, -30, -24, -42, -14, -36, -20, -27 };

    for (int round = 0; round < 3; ++round)
        for (size_t k = 0; k < levels.size(); ++k)
            s.noise (1.2, levels[k], random, 0.1 * (double) k).noise (0.3, -62, random);

    return s;
}

// Tones from 60 Hz to 12 kHz, different in each channel, with short pauses.
Signal toneSequence()
{
    // 48 pairs of 0.55 s of tone and 0.05 s at -120 dB, 28.8 s at 44.1 kHz. The right channel uses
    // shifted indices, so the two channels differ.
    Signal s (44100.0, 2);
    const std::array<double, 6> hz { 60, 250, 1000, 3000, 8000, 12000 };
    const std::array<double, 5> db { -12, -22, -30, -17, -38 };

    for (int k = 0; k < 48; ++k)
    {
        s.tones (0.55, db[(size_t) k % db.size()], hz[(size_t) k % hz.size()],
                 db[(size_t) (k + 2) % db.size()], hz[(size_t) (k + 3) % hz.size()]);
        s.tones (0.05, -120, 1000, -120, 1000);
    }

    return s;
}

// Mono noise with a syllable-like envelope and quieter and louder phrases.
Signal speechLikeMono()
{
    // Five phrases of 4 s of coloured noise and 0.6 s at -70 dB. A 4 Hz envelope between 0.1 and
    // 1.0 covers the whole phrase, quiet tail included.
    Signal s (48000.0, 1);
    std::mt19937 random (11);
    const std::array<double, 5> phrases { -20, -26, -16, -32, -22 };

    for (double phrase : phrases)
    {
        const int start = s.length();
        s.noise (4.0, phrase, random, 0.6).noise (0.6, -70, random);

        for (int j = start; j < s.length(); ++j)
            s.channels[0][(size_t) j] *= (float) (0.55 + 0.45 * std::sin (twoPi * 4.0 * (j - start) / s.rate));
    }

    return s;
}
} // namespace

// -------------------------------------------------------------------------------------------

struct SineCase
{
    double rate;
    double peakDbfs;
};

class LoudnessSine : public ::testing::TestWithParam<SineCase> {};

// For a stereo 1 kHz sine the readings equal its peak level in dBFS, as the first EBU case below
// also uses. Validity must switch on exactly at the sample that fills each window.
TEST_P (LoudnessSine, ReadsItsLevelExactlyWhenEachWindowFills)
{
    const auto [rate, level] = GetParam();
    Signal signal (rate, 2);
    signal.sine (3.5, level);

    const int momentaryLength = signal.samples (0.4);
    const int shortTermLength = signal.samples (3.0);

    VeltraneLoudnessMeter meter;
    meter.prepare (rate);

    // Stops one sample short of 400 ms; the next call adds just the missing sample.
    feed (meter, signal, 512, 0, momentaryLength - 1);
    EXPECT_FALSE (meter.momentaryValid());
    feed (meter, signal, 512, momentaryLength - 1, momentaryLength);
    EXPECT_TRUE (meter.momentaryValid());
    EXPECT_NEAR (meter.momentary(), level, 0.05);
    EXPECT_FALSE (meter.shortTermValid());

    feed (meter, signal, 512, momentaryLength, shortTermLength - 1);
    EXPECT_FALSE (meter.shortTermValid());
    feed (meter, signal, 512, shortTermLength - 1, shortTermLength);
    EXPECT_TRUE (meter.shortTermValid());
    EXPECT_NEAR (meter.shortTerm(), level, 0.05);
    // At 3 s the first 400 ms gating block has long passed, so the integrated value already reads
    // the level.
    EXPECT_NEAR (meter.integrated(), level, 0.05);
    EXPECT_NEAR (meter.maxSamplePeakDb(), level, 0.01);
}

INSTANTIATE_TEST_SUITE_P (LoudnessRates, LoudnessSine,
                          ::testing::Values (SineCase { 48000.0, -20.0 }, SineCase { 44100.0, -20.0 },
                                             SineCase { 96000.0, -10.0 }, SineCase { 32000.0, -30.0 },
                                             // windows and period share only a three-sample step
                                             SineCase { 44101.0, -20.0 }));

// -------------------------------------------------------------------------------------------

struct Segment
{
    double seconds;
    double peakDbfs;
};

// `segments` are played in order as stereo sines. `expected` and `tolerance` are the published
// result and its allowance.
struct LevelStepCase
{
    const char* name;
    std::vector<Segment> segments;
    double expected;
    double tolerance;
};

// Segments join phase-continuously because sine carries on from the current length.
Signal levelSteps (const std::vector<Segment>& segments, double rate)
{
    Signal s (rate, 2);

    for (const auto& segment : segments)
        s.sine (segment.seconds, segment.peakDbfs);

    return s;
}

// Names cases like "ebu3341case1_44100".
std::string caseName (const ::testing::TestParamInfo<std::tuple<LevelStepCase, double>>& info)
{
    return std::string (std::get<0> (info.param).name) + "_" + std::to_string ((int) std::get<1> (info.param));
}

class LoudnessLevelSteps : public ::testing::TestWithParam<std::tuple<LevelStepCase, double>> {};

TEST_P (LoudnessLevelSteps, GiveTheIntegratedLoudness)
{
    const auto& [param, rate] = GetParam();
    const auto signal = levelSteps (param.segments, rate);
    const auto meter = measured (signal);

    EXPECT_TRUE (meter->integratedValid());
    // For twoLevelsBothCounted, the mean power of 10^-2 and 10^-2.6 is about 0.006256, or -22.04
    // LUFS. The relative gate at -32.04 keeps both halves.
    EXPECT_NEAR (meter->integrated(), param.expected, param.tolerance);
    EXPECT_NEAR (meter->integrated(), referenceLoudness (signal).integrated, 0.06);
}

// EBU Tech 3341 cases 1 to 5 (stereo 1 kHz tones; tolerance +-0.1 LU) and one more.
INSTANTIATE_TEST_SUITE_P (
    LoudnessCases, LoudnessLevelSteps,
    ::testing::Combine (
        ::testing::Values (LevelStepCase { "ebu3341case1", { { 20, -23 } }, -23.0, 0.1 },
                           LevelStepCase { "ebu3341case2", { { 20, -33 } }, -33.0, 0.1 },
                           LevelStepCase { "ebu3341case3", { { 10, -36 }, { 60, -23 }, { 10, -36 } }, -23.0, 0.1 },
                           LevelStepCase { "ebu3341case4",
                                           { { 10, -72 }, { 10, -36 }, { 60, -23 }, { 10, -36 }, { 10, -72 } },
                                           -23.0,
                                           0.1 },
                           LevelStepCase { "ebu3341case5", { { 20, -26 }, { 20.1, -20 }, { 20, -26 } }, -23.0, 0.1 },
                           LevelStepCase { "twoLevelsBothCounted", { { 20, -20 }, { 20, -26 } }, -22.04, 0.1 }),
        ::testing::Values (44100.0, 48000.0)),
    caseName);

class LoudnessRangeSteps : public ::testing::TestWithParam<std::tuple<LevelStepCase, double>> {};

TEST_P (LoudnessRangeSteps, GiveTheLoudnessRange)
{
    const auto& [param, rate] = GetParam();
    const auto signal = levelSteps (param.segments, rate);
    const auto meter = measured (signal);

    // Also checked against libebur128's range of the same signal.
    EXPECT_NEAR (meter->loudnessRange(), param.expected, param.tolerance);
    EXPECT_NEAR (meter->loudnessRange(), referenceLoudness (signal).range, 0.1);
}

// EBU Tech 3342 cases 1 to 4 (tolerance +-1 LU). The quiet ends of the last case lie more
// than 20 LU below the programme's mean power and are gated out of the range.
INSTANTIATE_TEST_SUITE_P (
    LoudnessCases, LoudnessRangeSteps,
    ::testing::Combine (
        ::testing::Values (LevelStepCase { "ebu3342case1", { { 20, -20 }, { 20, -30 } }, 10.0, 1.0 },
                           LevelStepCase { "ebu3342case2", { { 20, -20 }, { 20, -15 } }, 5.0, 1.0 },
                           LevelStepCase { "ebu3342case3", { { 20, -40 }, { 20, -20 } }, 20.0, 1.0 },
                           LevelStepCase { "ebu3342case4",
                                           { { 20, -50 }, { 20, -35 }, { 20, -20 }, { 20, -35 }, { 20, -50 } },
                                           15.0,
                                           1.0 }),
        ::testing::Values (44100.0, 48000.0)),
    caseName);

// -------------------------------------------------------------------------------------------

struct TruePeakCase
{
    // `cyclesPerSample` is the frequency as a fraction of the rate, `phaseDegrees` the starting
    // phase, and `truePeakDb` both the tone's peak and the expected reading.
    const char* name;
    double cyclesPerSample;
    double phaseDegrees;
    double truePeakDb;
};

class LoudnessTruePeak : public ::testing::TestWithParam<std::tuple<TruePeakCase, double>> {};

// Tones whose crests fall between samples. They fade in and out, so that only the steady
// tone's peak counts: an abrupt start rings above it in any band-limited reconstruction.
TEST_P (LoudnessTruePeak, ReadsTheCrestBetweenSamples)
{
    const auto& [param, rate] = GetParam();
    Signal signal (rate, 2);
    // 0.25 cycles per sample at 48 kHz is 12000 Hz. The phase goes from degrees to radians, and
    // the 20 ms fades remove the onset ringing.
    signal.sine (2.0, param.truePeakDb, param.cyclesPerSample * rate, param.phaseDegrees * twoPi / 360.0).fadeEnds (0.02);
    const auto meter = measured (signal);

    // EBU Tech 3341: +0.2 / -0.4 dB.
    EXPECT_LE (meter->maxTruePeakDb(), param.truePeakDb + 0.2);
    EXPECT_GE (meter->maxTruePeakDb(), param.truePeakDb - 0.4);
    // Tighter than the standard's allowance above.
    EXPECT_NEAR (meter->maxTruePeakDb(), param.truePeakDb, 0.05);
    EXPECT_NEAR (meter->maxTruePeakDb(), referenceLoudness (signal).truePeakDb, 0.2);
}

// EBU Tech 3341 cases 15 to 19: a quarter, a sixth and an eighth of the sample rate.
INSTANTIATE_TEST_SUITE_P (
    LoudnessCases, LoudnessTruePeak,
    ::testing::Combine (::testing::Values (TruePeakCase { "ebu3341case15", 0.25, 0.0, -6.0 },
                                           TruePeakCase { "ebu3341case16", 0.25, 45.0, -6.0 },
                                           TruePeakCase { "ebu3341case17", 1.0 / 6.0, 60.0, -6.0 },
                                           TruePeakCase { "ebu3341case18", 0.125, 67.5, -6.0 },
                                           TruePeakCase { "ebu3341case19", 0.25, 45.0, 3.0 }),
                        ::testing::Values (44100.0, 48000.0)),
    [] (const auto& param)
    { return std::string (std::get<0> (param.param).name) + "_" + std::to_string ((int) std::get<1> (param.param)); });

// -------------------------------------------------------------------------------------------

struct ProgrammeCase
{
    const char* name;
    // Builds the programme signal afresh for each test.
    Signal (*make)();
    // How far our true peak may read below and above libebur128's.
    double truePeakBelow = 0.2, truePeakAbove = 0.2;
};

class LoudnessProgramme : public ::testing::TestWithParam<ProgrammeCase> {};

TEST_P (LoudnessProgramme, AgreesWithLibebur128)
{
    const auto signal = GetParam().make();
    const auto reference = referenceLoudness (signal);
    const auto meter = measured (signal);

    EXPECT_NEAR (meter->integrated(), reference.integrated, 0.05);
    // The range is compared within 1 LU, the integrated value within 0.05.
    EXPECT_NEAR (meter->loudnessRange(), reference.range, 1.0);
    EXPECT_NEAR (meter->momentary(), reference.momentary, 0.1);
    EXPECT_NEAR (meter->shortTerm(), reference.shortTerm, 0.1);
    EXPECT_GE (meter->maxTruePeakDb(), reference.truePeakDb - GetParam().truePeakBelow);
    EXPECT_LE (meter->maxTruePeakDb(), reference.truePeakDb + GetParam().truePeakAbove);
}

// White noise reaches up to half the sample rate, where every four-times interpolator
// falls short of the ideal reconstruction: on noiseBursts the ideal true peak (16 times
// oversampled, 256 taps per phase) is -3.72 dBTP, ours -4.38, libebur128's -4.59. There
// ours may read above libebur128's, never below it.
INSTANTIATE_TEST_SUITE_P (LoudnessSignals, LoudnessProgramme,
                          ::testing::Values (ProgrammeCase { "noiseBursts", noiseBursts, 0.05, 0.3 },
                                             ProgrammeCase { "toneSequence", toneSequence },
                                             ProgrammeCase { "speechLikeMono", speechLikeMono }),
                          [] (const auto& testCase) { return std::string (testCase.param.name); });

TEST (LoudnessBlocks, ReadoutsDoNotDependOnBlockSize)
{
    const auto signal = noiseBursts();
    const auto reference = readouts (*measured (signal, 512));

    // Sizes from 1 sample up. 4800 is exactly 100 ms at 48 kHz, and the odd sizes cut across every
    // window edge. Every readout must match bit for bit, peaks included.
    for (int blockSize : { 1, 2, 17, 64, 333, 4096, 4800, 100000 })
    {
        SCOPED_TRACE (blockSize);
        const auto r = readouts (*measured (signal, blockSize));
        expectSameLoudness (r, reference);
        EXPECT_EQ (r.samplePeak, reference.samplePeak);
        EXPECT_EQ (r.truePeak, reference.truePeak);
    }
}

// -------------------------------------------------------------------------------------------

TEST (LoudnessGating, IntegratedStaysEmptyUntilAGatedBlockExists)
{
    Signal signal (48000.0, 2);
    signal.sine (1.0, -20.0);
    // The first gating block closes at 400 ms.
    const int firstBlock = signal.samples (0.4);

    VeltraneLoudnessMeter meter;
    meter.prepare (signal.rate);
    feed (meter, signal, 256, 0, firstBlock - 1);
    EXPECT_FALSE (meter.integratedValid());
    EXPECT_EQ (meter.integrated(), VeltraneLoudnessMeter::noReading);
    // The momentary readout already carries a value a sample before the first block closes, while
    // integrated does not.
    EXPECT_GT (meter.momentary(), -30.0f);

    feed (meter, signal, 256, firstBlock - 1, firstBlock);
    EXPECT_TRUE (meter.integratedValid());
    EXPECT_NEAR (meter.integrated(), -20.0, 0.05);
}

TEST (LoudnessGating, ProgrammeBelowTheAbsoluteGateNeverGivesAnIntegratedValue)
{
    Signal signal (48000.0, 2);
    // -76 lies below the absolute gate of -70 LUFS, so no block counts. Short-term and momentary
    // still read, and the range reads 0.
    signal.sine (5.0, -76.0);
    const auto meter = measured (signal);

    EXPECT_TRUE (meter->shortTermValid());
    EXPECT_NEAR (meter->momentary(), -76.0, 0.05);
    EXPECT_FALSE (meter->integratedValid());
    EXPECT_EQ (meter->integrated(), VeltraneLoudnessMeter::noReading);
    EXPECT_EQ (meter->loudnessRange(), 0.0f);
}

// Nothing cuts the readings off above: a tone far beyond full scale, up to levels only a
// float carries, reads its level.
TEST (LoudnessGating, ReadsAnyLevelAFloatCarries)
{
    // 740 dB is an amplitude of 10^37, still within float's range of about 3.4 × 10^38.
    for (double level : { 40.0, 120.0, 740.0 })
    {
        SCOPED_TRACE (level);
        Signal signal (48000.0, 2);
        signal.sine (4.0, level);
        const auto meter = measured (signal);

        EXPECT_TRUE (meter->integratedValid());
        EXPECT_NEAR (meter->integrated(), level, 0.05);
        EXPECT_NEAR (meter->shortTerm(), level, 0.05);
        EXPECT_NEAR (meter->maxSamplePeakDb(), level, 0.01);
        EXPECT_EQ (meter->loudnessRange(), 0.0f);
    }
}

// -------------------------------------------------------------------------------------------

// The crest of a quarter-rate tone falls between two samples that lie in different blocks;
// the samples kept from the previous block find it, however the blocks fall.
TEST (LoudnessPeaks, TruePeakUsesTheSamplesOfThePreviousBlock)
{
    Signal signal (48000.0, 2);
    // 12 kHz is a quarter of 48 kHz, and a 45° phase puts every sample at ±0.707. So the sample
    // peak reads about -3 dB, while the true peak of 0 dB lies between samples.
    signal.sine (0.1, 0.0, 12000.0, twoPi / 8.0).fadeEnds (0.02);
    const float whole = measured (signal, signal.length())->maxTruePeakDb();
    EXPECT_NEAR (whole, 0.0f, 0.05f);

    for (int first : { 1, 2, 3, 7 })
    {
        VeltraneLoudnessMeter meter;
        meter.prepare (signal.rate);
        // A first block of 1, 2, 3 or 7 samples, then blocks of 2, moves the block boundaries
        // across the crests.
        feed (meter, signal, first, 0, first);
        feed (meter, signal, 2, first);
        EXPECT_EQ (meter.maxTruePeakDb(), whole);
    }
}

// The interpolation runs eight outputs at a time where the processor has AVX: it must give
// the plain loop's bits. Clearing the maxima often makes nearly every group interpolate.
TEST (LoudnessPeaks, WideVectorTruePeakMatchesThePlainLoopBitForBit)
{
    std::mt19937 random (11);
    std::uniform_real_distribution<float> uniform (-1.0f, 1.0f);
    VeltraneTruePeakMeter wide, plain;
    // Forced onto the plain loop, so `wide` is compared against it.
    plain.useWideVectors (false);
    std::vector<float> left (4096), right (4096);

    for (int round = 0; round < 64; ++round)
    {
        // The level steps from 1 down to 10^-21 over each eight rounds, for small magnitudes.
        const float level = std::pow (10.0f, -3.0f * (float) (round % 8));

        for (size_t j = 0; j < left.size(); ++j)
        {
            left[j] = level * uniform (random);
            right[j] = level * uniform (random);
        }

        const float* channels[] = { left.data(), right.data() };
        // Block sizes 1, 62, 123 … 3844 place group boundaries at varying offsets.
        const int blockSize = 1 + round * 61;

        for (int start = 0; start < (int) left.size(); start += blockSize)
        {
            const float* block[] = { channels[0] + start, channels[1] + start };
            const int n = std::min (blockSize, (int) left.size() - start);
            wide.process (block, 2, n);
            plain.process (block, 2, n);
            ASSERT_EQ (wide.maximum(), plain.maximum()) << "round " << round << " at " << start;
            wide.clearMaxima();
            plain.clearMaxima();
        }
    }
}

TEST (LoudnessPeaks, HoldTheLargestPeakSinceTheReset)
{
    Signal signal (48000.0, 1);
    // 0.5 s at -6 dB then 0.5 s at -30 dB: the held peaks must keep the louder half.
    signal.sine (0.5, -6.0).sine (0.5, -30.0);
    const auto meter = measured (signal);

    EXPECT_NEAR (meter->maxSamplePeakDb(), -6.0, 0.01);
    EXPECT_GE (meter->maxTruePeakDb(), meter->maxSamplePeakDb());
    EXPECT_NEAR (meter->maxTruePeakDb(), -6.0, 0.05);
}

// -------------------------------------------------------------------------------------------

class LoudnessReset : public ::testing::TestWithParam<bool> {};

// After a reset the meter reads like a fresh one over what follows, except for the held
// peaks, which survive unless asked.
TEST_P (LoudnessReset, StartsTheMeasurementAgain)
{
    const bool alsoPeaks = GetParam();
    Signal loud (48000.0, 2);
    loud.sine (1.0, -3.0, 440.0);
    Signal quiet (48000.0, 2);
    std::mt19937 random (3);
    // 4 s of white noise at -30 dB RMS, whose peaks stay near -25 dB, far below the -3 dB sine.
    quiet.noise (4.0, -30.0, random);

    VeltraneLoudnessMeter meter;
    meter.prepare (loud.rate);
    feed (meter, loud, 512);
    const auto loudPeaks = readouts (meter);

    // reset (true) also clears the held peaks; reset (false) keeps them.
    meter.reset (alsoPeaks);
    const auto cleared = readouts (meter);

    for (float value : { cleared.momentary, cleared.shortTerm, cleared.integrated, cleared.range })
        EXPECT_EQ (value, VeltraneLoudnessMeter::noReading);

    EXPECT_FALSE (cleared.momentaryValid || cleared.shortTermValid || cleared.integratedValid);
    EXPECT_EQ (cleared.samplePeak, alsoPeaks ? VeltraneLoudnessMeter::noReading : loudPeaks.samplePeak);
    EXPECT_EQ (cleared.truePeak, alsoPeaks ? VeltraneLoudnessMeter::noReading : loudPeaks.truePeak);

    feed (meter, quiet, 512);
    // A separate meter that has heard only `quiet`; the reset meter must match it exactly.
    const auto fresh = readouts (*measured (quiet));
    const auto after = readouts (meter);
    expectSameLoudness (after, fresh);
    // With kept peaks the loud sine's values remain, since the quiet noise never exceeds them.
    EXPECT_EQ (after.samplePeak, alsoPeaks ? fresh.samplePeak : loudPeaks.samplePeak);
    EXPECT_EQ (after.truePeak, alsoPeaks ? fresh.truePeak : loudPeaks.truePeak);
}

INSTANTIATE_TEST_SUITE_P (LoudnessPeaks, LoudnessReset, ::testing::Values (false, true),
                          [] (const auto& testCase) { return std::string (testCase.param ? "alsoPeaks" : "keepPeaks"); });

TEST (LoudnessReadouts, ClearingThemLeavesTheMeasurementRunning)
{
    std::mt19937 random (5);
    Signal signal (48000.0, 2);
    // 6 s at -12 dB then 2 s at -24 dB RMS.
    signal.noise (6.0, -12.0, random).noise (2.0, -24.0, random);
    const int split = signal.samples (6.0);

    VeltraneLoudnessMeter cleared, untouched;
    cleared.prepare (signal.rate);
    untouched.prepare (signal.rate);
    feed (cleared, signal, 480, 0, split);
    feed (untouched, signal, 480, 0, split);

    // Only the shown values go blank. The valid flags stay set and the windows keep running, so
    // later readings match `untouched` exactly.
    cleared.clearReadouts();
    const auto blank = readouts (cleared);

    for (float value : { blank.momentary, blank.shortTerm, blank.integrated, blank.range, blank.samplePeak, blank.truePeak })
        EXPECT_EQ (value, VeltraneLoudnessMeter::noReading);

    EXPECT_TRUE (blank.momentaryValid && blank.shortTermValid && blank.integratedValid);

    feed (cleared, signal, 480, split);
    feed (untouched, signal, 480, split);
    expectSameLoudness (readouts (cleared), readouts (untouched));

    float laterPeak = 0.0f;

    for (const auto& channel : signal.channels)
        for (size_t j = (size_t) split; j < channel.size(); ++j)
            laterPeak = std::max (laterPeak, std::abs (channel[j]));

    // The cleared peak holds only what came after the split.
    EXPECT_FLOAT_EQ (cleared.maxSamplePeakDb(), 20.0f * std::log10 (laterPeak));
    // The later part is 12 dB quieter, so its peak lies well below the peak held since the start.
    EXPECT_LT (cleared.maxSamplePeakDb(), untouched.maxSamplePeakDb() - 6.0f);
}

// -------------------------------------------------------------------------------------------

namespace
{
// 1 kHz bursts at -20 dBFS with digital silence between them.
Signal toneBursts (double onSeconds, double offSeconds)
{
    Signal s (48000.0, 2);

    // Whole bursts are added until the length reaches 12 s, so the signal may run a little past
    // it.
    while (s.length() < s.samples (12.0))
        s.sine (onSeconds, -20.0).silence (offSeconds);

    return s;
}

Signal bursts50on300off() { return toneBursts (0.05, 0.3); }
Signal bursts100on900off() { return toneBursts (0.1, 0.9); }
Signal bursts200on200off() { return toneBursts (0.2, 0.2); }

// Phrases of syllable-like noise of several lengths and levels, with 0.1 to 0.8 s of
// digital silence between them, as edited speech has.
Signal speechLikeBursts()
{
    Signal s (48000.0, 2);
    std::mt19937 random (17);
    // Phrases of 0.3 to 1.6 s at -30 to -16 dB, separated by 0.1 to 0.8 s of silence.
    std::uniform_real_distribution<double> phrase (0.3, 1.6), gap (0.1, 0.8), level (-30.0, -16.0);

    while (s.length() < s.samples (14.0))
    {
        const int start = s.length();
        s.noise (phrase (random), level (random), random, 0.6);

        for (auto& channel : s.channels)
            for (size_t j = (size_t) start; j < channel.size(); ++j)
                channel[j] *= (float) (0.55 + 0.45 * std::sin (twoPi * 4.0 * (double) (j - (size_t) start) / s.rate));

        s.silence (gap (random));
    }

    return s;
}

// What the processor publishes over a run in host blocks: the largest valid momentary and
// short-term readings seen after any block, and the final values; and its output.
struct ProcessorLoudness
{
    // The maxima start at -70, so a valid reading lower than that never replaces them. integrated
    // and range are read after the last block.
    float integrated = 0, range = 0, maxMomentary = -70, maxShortTerm = -70;
    Signal output { 48000.0, 2 };
};

ProcessorLoudness throughProcessor (const Signal& signal, int blockSize)
{
    // The harness uses the signal's rate and channel count and the given block size.
    ProcessorHarness h (signal.rate, blockSize, (int) signal.channels.size());
    auto& p = h.processor();
    ProcessorLoudness r;
    // Each block refers to `r.output`'s samples and is processed in place, so r.output ends up as
    // the processor's output.
    r.output = signal;
    juce::MidiBuffer midi;

    for (int start = 0; start < signal.length(); start += blockSize)
    {
        const int n = std::min (blockSize, signal.length() - start);
        std::array<float*, 2> pointers {};

        for (size_t ch = 0; ch < r.output.channels.size(); ++ch)
            pointers[ch] = r.output.channels[ch].data() + start;

        // This JUCE constructor refers to the given channel pointers, so processBlock writes
        // straight into r.output.
        juce::AudioBuffer<float> block (pointers.data(), (int) r.output.channels.size(), n);
        p.processBlock (block, midi);

        // The published atomics are read after every block, so the maxima follow what a reader
        // polling between blocks would see.
        if (p.published().momentaryValid.load())
            r.maxMomentary = std::max (r.maxMomentary, p.published().momentaryLufs.load());
        if (p.published().shortTermValid.load())
            r.maxShortTerm = std::max (r.maxShortTerm, p.published().shortTermLufs.load());
    }

    r.integrated = p.published().integratedLufs.load();
    r.range = p.published().loudnessRangeLu.load();
    return r;
}
} // namespace

class LoudnessWithSilences : public ::testing::TestWithParam<ProgrammeCase> {};

// Digital silence inside the material counts as silence in every window, as the standard
// and libebur128 average it in: the processor's readings of its own output agree with
// libebur128's within 0.05 LU.
TEST_P (LoudnessWithSilences, CountAsTheStandardCountsThem)
{
    const auto signal = GetParam().make();
    const auto processed = throughProcessor (signal, 512);
    // The reference measures the processor's output, since that is what the published figures
    // describe.
    const auto reference = referenceLoudness (processed.output);

    // Prints the figures for inspection whether or not the checks pass.
    std::cout << "[ figures  ] " << std::left << std::setw (20) << GetParam().name << std::right << std::fixed
              << std::setprecision (2) << " integrated " << processed.integrated << " / " << reference.integrated
              << ", momentary max " << processed.maxMomentary << " / " << reference.maxMomentary
              << ", short-term max " << processed.maxShortTerm << " / " << reference.maxShortTerm << ", range "
              << processed.range << " / " << reference.range << " (ours / libebur128)" << std::endl;

    EXPECT_NEAR (processed.integrated, reference.integrated, 0.05);
    EXPECT_NEAR (processed.maxMomentary, reference.maxMomentary, 0.05);
    EXPECT_NEAR (processed.maxShortTerm, reference.maxShortTerm, 0.05);
    EXPECT_NEAR (processed.range, reference.range, 0.05);
}

INSTANTIATE_TEST_SUITE_P (LoudnessSignals, LoudnessWithSilences,
                          ::testing::Values (ProgrammeCase { "bursts50on300off", bursts50on300off },
                                             ProgrammeCase { "bursts100on900off", bursts100on900off },
                                             ProgrammeCase { "bursts200on200off", bursts200on200off },
                                             ProgrammeCase { "speechLikeBursts", speechLikeBursts }),
                          [] (const auto& testCase) { return std::string (testCase.param.name); });

// Silences counted inside the measurement, maxima included, read the same bit for bit at
// every host block size.
TEST (LoudnessWithSilences, ReadTheSameAtEveryHostBlockSize)
{
    const auto signal = speechLikeBursts();
    const auto reference = throughProcessor (signal, 512);

    // Host block sizes from 1 sample up must give bit-identical published figures, maxima
    // included.
    for (int blockSize : { 1, 3, 64, 480, 4096 })
    {
        SCOPED_TRACE (blockSize);
        const auto r = throughProcessor (signal, blockSize);
        EXPECT_EQ (r.integrated, reference.integrated);
        EXPECT_EQ (r.range, reference.range);
        EXPECT_EQ (r.maxMomentary, reference.maxMomentary);
        EXPECT_EQ (r.maxShortTerm, reference.maxShortTerm);
    }
}
