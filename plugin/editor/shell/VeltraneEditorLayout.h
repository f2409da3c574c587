#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

// Every place on the editor's design canvas, in design units, and how design units
// become pixels. Painters, hit tests and child placement all take their geometry from here.
namespace VeltraneEditorLayout
{
// A rectangle in design units, before scaling.
struct DesignRect
{
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;
};

constexpr float designWidth = 2128.0f;
constexpr float designHeight = 1247.0f;

constexpr int numUiScales = 3;
constexpr int defaultUiScaleIndex = 1;
constexpr std::array<float, numUiScales> uiScaleFactors { 0.5f, 0.75f, 1.0f };

int clampUiScaleIndex (int index) noexcept;
// The window size in pixels for a UI scale index (clamped to the table).
juce::Point<int> windowSizeForUiScaleIndex (int index) noexcept;
// Editor width divided by the design width.
float uiScaleForWidth (int editorWidth) noexcept;

// Each of x, y, width and height is scaled and rounded on its own (halves to even).
juce::Rectangle<int> scaled (DesignRect design, float uiScale) noexcept;
// Scaled without rounding, for painting.
juce::Rectangle<float> scaledFloat (DesignRect design, float uiScale) noexcept;

//==============================================================================
// Painted areas.
constexpr std::array<DesignRect, 3> bays { { { 78, 258, 648, 923 }, { 737, 258, 654, 923 }, { 1402, 258, 648, 923 } } };
constexpr std::array<DesignRect, 2> gainReductionMeters { { { 758, 276, 292, 152 }, { 1076, 276, 292, 152 } } };
constexpr std::array<DesignRect, 2> compressorAnalytics { { { 758, 270, 294, 163 }, { 1076, 270, 294, 163 } } };
constexpr std::array<DesignRect, 2> compressorPanels { { { 756, 485, 304, 525 }, { 1073, 485, 304, 525 } } };
constexpr DesignRect bottomPlate { 756, 1081, 621, 83 };
constexpr std::array<DesignRect, 6> wells { { { 98, 485, 187, 677 }, { 296, 485, 187, 677 }, { 495, 485, 213, 677 },
                                              { 1424, 485, 213, 677 }, { 1648, 485, 188, 677 }, { 1847, 485, 187, 677 } } };
constexpr DesignRect logoPlate { 1430, 80, 620, 236 };
constexpr std::array<DesignRect, 2> headerStrips { { { 190, 75, 1198, 81 }, { 190, 164, 1198, 81 } } };
constexpr DesignRect loudnessStrip { 190, 164, 1198, 81 };
constexpr DesignRect analyticsBand { 92, 270, 1939, 163 };
constexpr DesignRect inputSpectrum { 92, 270, 615, 163 };
constexpr DesignRect outputSpectrum { 1415, 270, 616, 163 };
constexpr DesignRect powerWell { 76, 73, 92, 88 };
constexpr DesignRect powerGlow { 59, 56, 126, 122 };

//==============================================================================
// Header controls.
constexpr DesignRect powerButton { 81, 78, 82, 78 };
constexpr DesignRect presetNameLabel { 205, 88, 610, 56 };
constexpr DesignRect copyButton { 820, 87, 104, 58 };
constexpr DesignRect pasteButton { 930, 87, 106, 58 };
constexpr std::array<DesignRect, 3> slotButtons { { { 1053, 87, 61, 58 }, { 1124, 87, 61, 58 }, { 1195, 87, 61, 58 } } };
constexpr DesignRect settingsButton { 1304, 87, 61, 58 };
constexpr DesignRect logoHotspot = logoPlate;

// Input (0) and output (1) stage.
constexpr std::array<DesignRect, 2> sidechainButtons { { { 675.5f, 499.5f, 30, 30 }, { 675.5f, 691.5f, 30, 30 } } };
constexpr DesignRect driveModeButton { 507.5f, 1095, 188, 52 };
constexpr DesignRect bypassButton { 1436.5f, 1095, 188, 52 };

// Section labels: input, output, compression, Auto Gain.
constexpr std::array<DesignRect, 4> sectionLabels { { { 185, 441, 430, 37 }, { 1510, 441, 430, 37 },
                                                      { 737, 441, 654, 37 }, { 756, 1025, 621, 37 } } };

// Auto Gain: target, measure, engage.
constexpr std::array<DesignRect, 3> autoGainButtons { { { 775, 1094, 185, 56 }, { 971, 1094, 188, 56 },
                                                        { 1168, 1094, 189, 56 } } };

// One mirrored stage (input or output): meters, fader, its scale and value label, and
// the knob column (high-pass, low-pass, big knob).
struct Stage
{
    DesignRect vuLeft, vuRight, digitalMeter, fader, faderScale, faderValueLabel;
    std::array<DesignRect, 3> knobs, knobNameLabels;
};

Stage stage (bool isOutput) noexcept;

// The controls of compressor A (0) or B (1).
struct Compressor
{
    DesignRect bypassButton, threshold, attack, release, ratio, makeup, autoMakeupButton;
};

Compressor compressor (int index) noexcept;

// Font heights in design units.
constexpr float presetNameFontHeight = 27.0f;
constexpr float sectionLabelFontHeight = 30.0f;
constexpr float faderValueFontHeight = 21.0f;
constexpr float filterNameFontHeight = 19.0f;
constexpr float bigKnobNameFontHeight = 27.0f;

// Repaint margins in pixels around moving pictures.
constexpr int thresholdRepaintMargin = 18;
constexpr int bayRepaintMargin = 12;
constexpr int meterRepaintMargin = 8;
} // namespace VeltraneEditorLayout
