#pragma once

#include "editor/shell/VeltraneSettingSlots.h"
#include "presets/VeltranePresetValues.h"
#include "VeltraneJuceCompat.h"

#include <juce_graphics/juce_graphics.h>

#include <array>

// What the window itself holds beside the parameters, so that an undo step can put it back:
// slots, clipboard, preset shown, theme, size and Auto Gain target. The presets shown are
// held by their paths too, which outlast the indices when files come and go.
struct VeltraneEditorSession
{
    VeltraneSettingSlots slots;
    std::array<juce::String, VeltraneSettingSlots::count> slotPresetPaths;
    int currentPresetIndex = 0;
    juce::String presetPath;
    juce::String presetLabel;
    juce::String presetLabelText; // without the modified mark
    VeltranePresetValues::List presetReference;
    bool pasteEnabled = false;
    int themeIndex = 0, uiScaleIndex = 1;
    juce::Point<int> windowSize;
    float autoGainTargetDb = -18.0f;

    bool operator== (const VeltraneEditorSession& o) const
    {
        return slots == o.slots && slotPresetPaths == o.slotPresetPaths && currentPresetIndex == o.currentPresetIndex
            && presetPath == o.presetPath
            && presetLabel == o.presetLabel && presetLabelText == o.presetLabelText
            && presetReference == o.presetReference && pasteEnabled == o.pasteEnabled && themeIndex == o.themeIndex
            && uiScaleIndex == o.uiScaleIndex && windowSize == o.windowSize
            && juce::exactlyEqual (autoGainTargetDb, o.autoGainTargetDb);
    }
    bool operator!= (const VeltraneEditorSession& other) const { return ! operator== (other); }
};
