#pragma once

#include "editor/shell/VeltraneSettingSlots.h"
#include "presets/VeltranePresetValues.h"
#include "VeltraneJuceCompat.h"

#include <juce_graphics/juce_graphics.h>

// What the window itself holds beside the parameters, so that an undo step can put it back:
// slots, clipboard, preset shown, theme, size and Auto Gain target.
struct VeltraneEditorSession
{
    VeltraneSettingSlots slots;
    int currentPresetIndex = 0;
    juce::String presetLabel;
    juce::String presetLabelText; // without the modified mark
    VeltranePresetValues::List presetReference;
    bool pasteEnabled = false;
    int themeIndex = 0, uiScaleIndex = 1;
    juce::Point<int> windowSize;
    float autoGainTargetDb = -18.0f;

    bool operator== (const VeltraneEditorSession& o) const
    {
        return slots == o.slots && currentPresetIndex == o.currentPresetIndex
            && presetLabel == o.presetLabel && presetLabelText == o.presetLabelText
            && presetReference == o.presetReference && pasteEnabled == o.pasteEnabled && themeIndex == o.themeIndex
            && uiScaleIndex == o.uiScaleIndex && windowSize == o.windowSize
            && juce::exactlyEqual (autoGainTargetDb, o.autoGainTargetDb);
    }
    bool operator!= (const VeltraneEditorSession& other) const { return ! operator== (other); }
};
