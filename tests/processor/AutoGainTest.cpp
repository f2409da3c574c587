#include "processor/dsp/metering/VeltraneAutoGain.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Auto Gain with exchanges of its own, as the processor lays them for the editor.
struct AutoGainRig : VeltraneAutoGain::Requests, VeltraneAutoGain::Status, VeltraneAutoGain
{
    AutoGainRig() : VeltraneAutoGain (*this, *this) {}
};

// Feeds `seconds` of stereo samples of the given peak in 512-sample blocks.
void measureFor (VeltraneAutoGain& autoGain, double seconds, float peak, double fs = 48000.0, int channels = 2)
{
    const int total = (int) std::lround (seconds * fs);
    for (int pos = 0; pos < total; pos += 512)
    {
        autoGain.serveCommand();
        if (autoGain.isMeasuring())
            for (int j = pos; j < std::min (pos + 512, total); ++j)
                for (int ch = 0; ch < channels; ++ch)
                    autoGain.track (j == 1000 ? -peak : 0.5f * peak * (float) std::sin (j * 0.01));
        autoGain.finishBlock (fs, channels);
    }
}
} // namespace

TEST (AutoGain, OffersTheFaderSettingThatBringsThePeakToTheTarget)
{
    struct Case
    {
        float peakDb, targetDb, expectedOffset;
        int channels;
    };
    const Case cases[] = {
        { -6.0f, -18.0f, -12.0f, 2 }, { -6.0f, -18.0f, -12.0f, 1 }, { -30.0f, -0.1f, 12.0f, 2 }, // clamped at +12
        { -20.0f, -6.0f, 12.0f, 2 },  { -12.0f, -24.0f, -12.0f, 2 }, { -59.95f, -18.0f, 0.0f, 2 }, // too quiet: 0
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (std::to_string (c.peakDb) + " -> " + std::to_string (c.targetDb));
        AutoGainRig autoGain;
        autoGain.targetDb = c.targetDb;
        autoGain.command = VeltraneAutoGain::measure;

        measureFor (autoGain, 4.98, std::pow (10.0f, c.peakDb / 20.0f), 48000.0, c.channels);
        EXPECT_TRUE (autoGain.measuring.load());
        EXPECT_FALSE (autoGain.ready.load());
        EXPECT_NEAR (autoGain.progress.load(), 4.98 / 5.0, 0.002);

        measureFor (autoGain, 0.03, std::pow (10.0f, c.peakDb / 20.0f), 48000.0, c.channels);
        EXPECT_FALSE (autoGain.measuring.load());
        EXPECT_TRUE (autoGain.ready.load());
        EXPECT_EQ (autoGain.progress.load(), 1.0f);
        EXPECT_NEAR (autoGain.offsetDb.load(), c.expectedOffset, 1.0e-3f);
    }
}

TEST (AutoGain, SilenceIsReadyWithNoChange)
{
    AutoGainRig autoGain;
    autoGain.command = VeltraneAutoGain::measure;
    measureFor (autoGain, 5.1, 0.0f);
    EXPECT_TRUE (autoGain.ready.load());
    EXPECT_EQ (autoGain.offsetDb.load(), 0.0f);
}

TEST (AutoGain, CommandsMoveBetweenIdleMeasuringReadyAndEngaged)
{
    AutoGainRig autoGain;

    // Engaging without a result does nothing.
    autoGain.command = VeltraneAutoGain::engage;
    autoGain.serveCommand();
    EXPECT_FALSE (autoGain.engaged.load());

    autoGain.command = VeltraneAutoGain::measure;
    measureFor (autoGain, 5.1, 0.5f);
    ASSERT_TRUE (autoGain.ready.load());

    autoGain.command = VeltraneAutoGain::engage;
    autoGain.serveCommand();
    EXPECT_TRUE (autoGain.engaged.load());
    EXPECT_EQ (autoGain.command.load(), VeltraneAutoGain::none);

    autoGain.command = VeltraneAutoGain::disengage;
    autoGain.serveCommand();
    EXPECT_FALSE (autoGain.engaged.load());
    EXPECT_TRUE (autoGain.ready.load());

    // A new measurement discards the result.
    autoGain.command = VeltraneAutoGain::engage;
    autoGain.serveCommand();
    autoGain.command = VeltraneAutoGain::measure;
    autoGain.serveCommand();
    EXPECT_TRUE (autoGain.measuring.load());
    EXPECT_FALSE (autoGain.ready.load());
    EXPECT_FALSE (autoGain.engaged.load());
    EXPECT_EQ (autoGain.offsetDb.load(), 0.0f);

    // Cancel stops it; so does the meters' reset.
    autoGain.command = VeltraneAutoGain::cancel;
    autoGain.serveCommand();
    EXPECT_FALSE (autoGain.measuring.load());

    autoGain.command = VeltraneAutoGain::measure;
    measureFor (autoGain, 1.0, 0.5f);
    EXPECT_GT (autoGain.progress.load(), 0.19f);
    autoGain.clear();
    EXPECT_FALSE (autoGain.measuring.load());
    EXPECT_EQ (autoGain.progress.load(), 0.0f);

    // Unknown commands are consumed and ignored.
    autoGain.command = 42;
    autoGain.serveCommand();
    EXPECT_EQ (autoGain.command.load(), 0);
    EXPECT_FALSE (autoGain.measuring.load());
}
