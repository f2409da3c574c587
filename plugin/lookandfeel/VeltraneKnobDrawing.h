#pragma once

#include "VeltraneSeriesFaceplate.h"

namespace veltrane
{
// Angles are radians clockwise from twelve o'clock. The glow ring spans -135..+135 degrees.
constexpr float glowStartAngle = -2.3561945f;
constexpr float glowEndAngle = 2.3561945f;

// Colour of the drive glow at a point t (0..1) of its travel: yellow, orange, then red.
juce::Colour driveGlowColour (float t) noexcept;

// Number of segments the drive glow is drawn in for this amount.
int driveGlowSegments (float amount) noexcept;

// Value ring around a knob. amount is clamped to 0..1; nothing is drawn at or below
// 0.0001 or for a transparent colour. reversed runs the ring from +135 degrees
// downwards; driveStyle colours it by the drive ramp; mudStyle draws the two-tone ring.
void drawSettingGlow (juce::Graphics& g, float cx, float cy, float radius, juce::Colour colour, float amount,
                      float scale, bool reversed, bool driveStyle, bool mudStyle);

// Knob picture scaled to the diameter and turned to the pointer angle; the picture's own
// mark points 45 degrees clockwise (theme 1), 45 degrees counter-clockwise (theme 2) or up.
void drawKnobArtwork (juce::Graphics& g, const juce::Image& image, float cx, float cy, float diameter,
                      float angle, int themeIndex);

// White line and dot over the Blue Inspired knob picture.
void drawBlueDoviIndicator (juce::Graphics& g, float cx, float cy, float radius, float angle, float scale);

// Procedural knob body and cap, with the brass inlay and wear marks for face style 5.
void drawRotaryFace (juce::Graphics& g, float cx, float cy, float radius, float angle, float scale,
                     const SeriesFaceplate& record);

// Pointer of the procedural knob.
void drawRotaryMarker (juce::Graphics& g, float cx, float cy, float radius, float angle, float scale,
                       const SeriesFaceplate& record);
} // namespace veltrane
