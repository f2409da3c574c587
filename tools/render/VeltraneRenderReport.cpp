#include "VeltraneRenderReport.h"

#include <cmath>
#include <iomanip>
#include <ostream>
#include <sstream>

namespace
{
std::string fixed2 (double v)
{
    std::ostringstream s;
    s << std::fixed << std::setprecision (2) << v;
    return s.str();
}

float gainToDb (float gain)
{
    return gain > 0.0f ? 20.0f * std::log10 (gain) : -std::numeric_limits<float>::infinity();
}

std::string signedDb (float db)
{
    return (db >= 0.0f ? "+" : "") + fixed2 (db) + " dB";
}

std::string reading (float value, const char* unit)
{
    return value > VeltraneRenderReport::noReading ? fixed2 (value) + " " + unit : std::string ("no reading");
}

// JSON number rounded to 0.01, or null for no reading / no signal.
juce::var jsonValue (float value, float noValueAtOrBelow)
{
    if (! std::isfinite (value) || value <= noValueAtOrBelow)
        return {};
    return std::round ((double) value * 100.0) / 100.0 + 0.0; // no "-0.0"
}
} // namespace

std::string VeltraneRenderReport::dbfs (float gain)
{
    return gain > 0.0f ? fixed2 (gainToDb (gain)) + " dBFS" : "-inf dBFS";
}

void VeltraneRenderReport::printText (std::ostream& out) const
{
    out << "QV Veltrane render\n"
        << "  input:       " << input << "\n"
        << "  output:      " << output << " (" << outputFormat << ", " << sampleFormat
        << (dithered ? ", TPDF dither" : "") << ")\n"
        << "  format:      " << numChannels << " ch, " << sampleRate << " Hz, " << numSamples
        << " samples, block " << blockSize << "\n"
        << "  latency:     " << latencySamples << " samples (" << fixed2 (1000.0 * latencySamples / sampleRate)
        << " ms" << (latencyRemoved ? ", removed from the output" : ", kept in the output") << ")\n"
        << "  peak in:     " << dbfs (peakIn) << "\n"
        << "  peak out:    " << dbfs (peakOut) << "\n"
        << "  clipped:     " << clippedSamples << " samples\n"
        << "  gain reduction, largest: A " << fixed2 (maxReductionDb[0]) << " dB, B " << fixed2 (maxReductionDb[1]) << " dB\n"
        << "  loudness:    integrated " << reading (integratedLufs, "LUFS")
        << ", short-term max " << reading (maxShortTermLufs, "LUFS")
        << ", momentary max " << reading (maxMomentaryLufs, "LUFS") << "\n"
        << "  range:       " << fixed2 (loudnessRangeLu) << " LU\n"
        << "  sample peak: " << reading (samplePeakDb, "dBFS") << ", true peak " << reading (truePeakDb, "dBTP") << "\n";

    if (delivery.has_value())
        printDelivery (out);

    if (autoGainRequested)
    {
        out << "  auto gain:   target " << fixed2 (autoGainTargetDb) << " dBFS: ";
        if (autoGainSuggestionDb.has_value())
            out << "set the output fader to " << fixed2 (*autoGainSuggestionDb) << " dB\n";
        else
            out << "no suggestion, the input is shorter than the 5 s measurement\n";
    }
}

void VeltraneRenderReport::printDelivery (std::ostream& out) const
{
    const auto& d = *delivery;
    out << "  delivery:    target " << fixed2 (d.target.targetLufs) << " LUFS, true-peak ceiling "
        << fixed2 (d.target.truePeakMaxDb) << " dBTP\n"
        << "    measured:  integrated " << reading (d.measuredLufs, "LUFS") << ", true peak "
        << reading (d.measuredTruePeakDb, "dBTP") << " (first pass)\n"
        << "    gain:      " << signedDb (d.plan.gainDb) << ": output fader at " << fixed2 (d.plan.faderDb) << " dB";
    if (d.plan.afterChainDb != 0.0f)
        out << ", " << signedDb (d.plan.afterChainDb) << " after the chain (beyond the fader's travel)";
    out << "\n"
        << "    achieved:  integrated " << reading (d.achievedLufs, "LUFS") << ", true peak "
        << reading (d.truePeakDb, "dBTP") << ", ceiling " << (ceilingHeld() ? "held" : "NOT held") << "\n";
    if (d.plan.ceilingLimited)
        out << "    target missed by " << fixed2 (-missedByLu()) << " LU: the gain stopped at the true-peak ceiling\n";
}

juce::String VeltraneRenderReport::clipWarning() const
{
    if (clippedSamples == 0)
        return {};
    return juce::String (clippedSamples) + " samples clipped writing " + sampleFormat + " to '" + output
         + "' (peak out " + juce::String (dbfs (peakOut)) + "); lower the output or write --bits 32";
}

void VeltraneRenderReport::printJson (std::ostream& out) const
{
    out << juce::JSON::toString (toJson(), false) << "\n";
}

juce::var VeltraneRenderReport::toJson() const
{
    auto root = std::make_unique<juce::DynamicObject>();
    root->setProperty ("input", input);
    root->setProperty ("output", output);
    root->setProperty ("outputFormat", outputFormat);
    root->setProperty ("sampleFormat", sampleFormat);
    root->setProperty ("dither", dithered);
    root->setProperty ("clippedSamples", clippedSamples);
    root->setProperty ("channels", numChannels);
    root->setProperty ("sampleRate", sampleRate);
    root->setProperty ("samples", numSamples);
    root->setProperty ("blockSize", blockSize);
    root->setProperty ("latencySamples", latencySamples);
    root->setProperty ("latencyRemoved", latencyRemoved);
    root->setProperty ("peakInDb", jsonValue (gainToDb (peakIn), -1000.0f));
    root->setProperty ("peakOutDb", jsonValue (gainToDb (peakOut), -1000.0f));

    auto reduction = std::make_unique<juce::DynamicObject>();
    reduction->setProperty ("a", jsonValue (maxReductionDb[0], -1.0f));
    reduction->setProperty ("b", jsonValue (maxReductionDb[1], -1.0f));
    root->setProperty ("maxGainReductionDb", reduction.release());

    auto loudness = std::make_unique<juce::DynamicObject>();
    loudness->setProperty ("integratedLufs", jsonValue (integratedLufs, noReading));
    loudness->setProperty ("maxShortTermLufs", jsonValue (maxShortTermLufs, noReading));
    loudness->setProperty ("maxMomentaryLufs", jsonValue (maxMomentaryLufs, noReading));
    loudness->setProperty ("loudnessRangeLu", jsonValue (loudnessRangeLu, -1.0f));
    loudness->setProperty ("samplePeakDb", jsonValue (samplePeakDb, noReading));
    loudness->setProperty ("truePeakDb", jsonValue (truePeakDb, noReading));
    root->setProperty ("loudness", loudness.release());

    if (delivery.has_value())
    {
        const auto& d = *delivery;
        auto target = std::make_unique<juce::DynamicObject>();
        target->setProperty ("targetLufs", jsonValue (d.target.targetLufs, -1000.0f));
        target->setProperty ("truePeakMaxDb", jsonValue (d.target.truePeakMaxDb, -1000.0f));
        target->setProperty ("measuredLufs", jsonValue (d.measuredLufs, noReading));
        target->setProperty ("measuredTruePeakDb", jsonValue (d.measuredTruePeakDb, noReading));
        target->setProperty ("gainDb", jsonValue (d.plan.gainDb, -1000.0f));
        target->setProperty ("outputGainDb", jsonValue (d.plan.faderDb, -1000.0f));
        target->setProperty ("afterChainGainDb", jsonValue (d.plan.afterChainDb, -1000.0f));
        target->setProperty ("achievedLufs", jsonValue (d.achievedLufs, noReading));
        target->setProperty ("truePeakDb", jsonValue (d.truePeakDb, noReading));
        target->setProperty ("ceilingHeld", ceilingHeld());
        target->setProperty ("ceilingLimited", d.plan.ceilingLimited);
        target->setProperty ("missedByLu", jsonValue (missedByLu(), -1000.0f));
        root->setProperty ("loudnessTarget", target.release());
    }

    if (autoGainRequested)
    {
        auto autoGain = std::make_unique<juce::DynamicObject>();
        autoGain->setProperty ("targetDb", jsonValue (autoGainTargetDb, -1000.0f));
        autoGain->setProperty ("suggestedOutputGainDb",
                               autoGainSuggestionDb.has_value() ? jsonValue (*autoGainSuggestionDb, -1000.0f) : juce::var());
        root->setProperty ("autoGain", autoGain.release());
    }

    return juce::var (root.release());
}
