#include "processor/parameters/VeltraneValueFormats.h"

#include "processor/dsp/dynamics/VeltraneCompressor.h"
#include "processor/dsp/maths/VeltraneOffRule.h"
#include "processor/dsp/maths/VeltraneParameterReading.h"

namespace VeltraneValueFormats
{
namespace
{
constexpr float silenceDb = -95.0f;
} // namespace

juce::String faderText (float db)
{
    if (db <= silenceDb)
        return juce::String::fromUTF8 ("-\xe2\x88\x9e dB");

    return juce::String (db, 1) + " dB";
}

juce::String percentText (float percent)
{
    const auto tenths = juce::roundToInt (percent * 10.0f);
    if (tenths % 10 == 0)
        return juce::String (tenths / 10) + " %";
    return juce::String ((double) tenths / 10.0, 1) + " %";
}

juce::String frequencyText (double hz, bool isHighPass)
{
    if ((isHighPass && hz <= highPassOpenHz) || (! isHighPass && hz >= lowPassOpenHz))
        return "OFF";

    if (hz >= 10000.0)
    {
        // Whole kilohertz without a decimal ("12 kHz"), otherwise one ("12.5 kHz").
        const auto hundreds = juce::roundToInt (hz / 100.0);
        if (hundreds % 10 == 0)
            return juce::String (hundreds / 10) + " kHz";
        return juce::String ((double) hundreds / 10.0, 1) + " kHz";
    }

    if (hz >= 1000.0)
        return juce::String (hz / 1000.0, 1) + " kHz";

    return juce::String (juce::roundToInt (hz)) + " Hz";
}

juce::String highPassText (float hz)
{
    return frequencyText (hz, true);
}

juce::String lowPassText (float hz)
{
    return frequencyText (hz, false);
}

juce::String signedDecibelText (float db)
{
    const auto tenths = juce::roundToInt (db * 10.0f);
    const auto text = juce::String ((double) tenths / 10.0, 1) + " dB";
    return tenths > 0 ? "+" + text : text;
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

juce::String thresholdText (float position)
{
    return VeltraneOffRule::isOff (position) ? juce::String ("OFF")
                                             : signedDecibelText (VeltraneCompressor::thresholdDb (position));
}

juce::String attackText (float position)
{
    return timeText (VeltraneCompressor::attackSeconds (position));
}

juce::String releaseText (float position)
{
    return timeText (VeltraneCompressor::releaseSeconds (position));
}

juce::String switchText (float value)
{
    return VeltraneParameterReading::isOn (value) ? "ON" : "OFF";
}
} // namespace VeltraneValueFormats
