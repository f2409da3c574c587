#pragma once

#include <juce_core/juce_core.h>

// Root properties of the parameter tree's state tree that the editor reads and writes.
namespace VeltraneEditorStateProperties
{
inline const juce::Identifier seriesThemeIndex ("veltraneSeriesThemeIndex");
inline const juce::Identifier uiScaleIndex ("veltraneUiScaleIndex");
inline const juce::Identifier autoGainTargetDb ("autoGainTargetDb");
} // namespace VeltraneEditorStateProperties
