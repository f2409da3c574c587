#pragma once

#include <juce_core/juce_core.h>

#include <array>

// The entries of the editor's choice lists other than the factory presets, and the rule that
// picks the highlighted Auto Gain target.
namespace VeltraneSelectorLists
{
inline constexpr const char* factoryPresets = "factoryPresets";
inline constexpr const char* seriesThemes = "seriesThemes";
inline constexpr const char* driveMode = "driveMode";
inline constexpr const char* autoGainTarget = "autoGainTarget";

inline constexpr const char* seriesThemesTitle = "LOOKS MATTER...";

constexpr std::array<float, 5> autoGainTargetsDb { -0.1f, -6.0f, -12.0f, -18.0f, -24.0f };
constexpr int defaultAutoGainTargetIndex = 3;

juce::StringArray seriesThemeNames();
juce::StringArray driveCharacterNames();
juce::StringArray autoGainTargetNames();

// The target nearest to targetDb; of two equally near ones -18 wins when it is one of them,
// otherwise the one listed first.
int nearestAutoGainTargetIndex (float targetDb) noexcept;
} // namespace VeltraneSelectorLists
