#pragma once

#include "editor/instruments/VeltraneCompressorAnalytics.h"
#include "editor/instruments/VeltraneCompressorPanel.h"
#include "editor/instruments/VeltraneDigitalMeter.h"
#include "editor/instruments/VeltraneLoudnessStrip.h"
#include "editor/instruments/VeltraneSpectrumDisplay.h"
#include "editor/instruments/VeltraneVuMeter.h"
#include "processor/dsp/dynamics/VeltraneCompressorSwitches.h"

#include <array>

// Everything the window shows that can change while it is open, as plain values. Computed
// once a tick from the parameter tree and the processor's published values, compared with
// the last one to find what to repaint, and the only thing the painters are given.
struct VeltraneDisplayState
{
    // The switches that decide what is lit.
    bool enabled = true;                                     // the power switch
    std::array<VeltraneCompressorSwitches, 2> compressors;   // A, B

    bool chainRunning() const noexcept { return compressors[0].chainRunning(); }
    bool compressorBypassed (size_t i) const noexcept { return compressors[i].bypassed >= 0.5f; }

    // The controls' texts and lamps.
    juce::String inputFaderText, outputFaderText, powerText, driveCharacter, measureText;
    bool driveMudGlow = false;      // the drive knob glows yellow ("MUD SLIDE" with some drive)
    bool measureLit = false;        // the measure button's blink phase
    bool engaged = false;           // Auto Gain holds the output fader
    bool engageReady = false;       // a measurement waits to be engaged
    std::array<float, 2> bypassBlink { { 1.0f, 1.0f } };   // text brightness of each compressor bypass button
    std::array<bool, 2> autoMakeup {};

    // The instruments.
    bool powerGlow = true;
    std::array<VeltraneVuMeter::Reading, 4> levelMeters;           // input L, input R, output L, output R
    std::array<VeltraneVuMeter::Reading, 2> gainReductionMeters;   // A, B
    std::array<VeltraneDigitalMeter::Reading, 2> digitalMeters;    // input, output
    VeltraneLoudnessStrip::Readings loudness;
    std::array<VeltraneCompressorPanel::Values, 2> compressorPanels;

    // The analytics view; the spectra and histories are read only while it shows.
    bool analyticsView = false;
    std::array<VeltraneSpectrumDisplay::Levels, 2> spectra {};        // input, output
    std::array<VeltraneSpectrumDisplay::Filters, 2> spectrumFilters;
    std::array<VeltraneCompressorAnalytics::History, 2> histories {};
};
