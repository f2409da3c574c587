#pragma once

#include "editor/model/VeltraneDisplayState.h"
#include "editor/model/VeltraneMeasureBlink.h"

#include "VeltraneJuceCompat.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <limits>

class VeltraneAudioProcessor;
struct VeltranePublishedValues;

// Computes the display state from the parameter tree and the processor's published values.
// Keeps what the state needs from one tick to the next: the measure blink and the pace of
// the slow loudness read-outs, both timed by the millisecond clock handed to update().
class VeltraneDisplayModel
{
public:
    explicit VeltraneDisplayModel (VeltraneAudioProcessor&);
    ~VeltraneDisplayModel();

    // The state at millisecond `now`, with or without the analytics view.
    const VeltraneDisplayState& update (juce::uint32 now, bool analyticsView);

    const VeltraneDisplayState& state() const noexcept { return current; }

    // Forgets the times kept from an earlier clock.
    void clockChanged();

    // Clears the loudness read-outs to "--"; the next update reads them all again.
    void resetLoudnessReadings();

    static constexpr juce::uint32 loudnessUpdateMs = 500;
    static constexpr double bypassBlinkPeriodMs = 1800.0;

private:
    struct Raw;   // the parameter values, looked up once
    float raw (const std::atomic<float>*) const noexcept;

    // A text made from one number, made again only when the number changes, so that a tick
    // over unchanged values formats nothing.
    struct NumberText
    {
        float number = std::numeric_limits<float>::quiet_NaN();
        juce::String text;

        template <typename Make>
        const juce::String& of (float newNumber, Make&& make)
        {
            if (! juce::exactlyEqual (newNumber, number))
            {
                number = newNumber;
                text = make (newNumber);
            }
            return text;
        }
    };

    void readSwitches();
    void readControls (juce::uint32 now);
    void readMeters();
    void readLoudness (juce::uint32 now);
    void readCompressorPanels();
    void readAnalytics();

    const VeltranePublishedValues& published;
    std::unique_ptr<Raw> params;
    VeltraneDisplayState current;
    VeltraneMeasureBlink measureBlink;
    juce::uint32 loudnessUpdateTime = 0;
    bool loudnessDue = true;
    NumberText inputFaderText, outputFaderText, powerText, driveCharacter, measureText, samplePeakText, truePeakText;
};
