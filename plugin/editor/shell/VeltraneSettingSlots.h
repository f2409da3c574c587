#pragma once

#include "presets/VeltranePresetValues.h"

#include <array>
#include <vector>

// The three setting slots and the settings clipboard: the values each holds, the slot in use
// and, per slot, the preset it shows (an index into the preset catalogue, -1 for none) with the
// values that preset left, against which the preset label's modified mark is judged.
struct VeltraneSettingSlots
{
    static constexpr size_t count = 3;

    std::array<std::vector<float>, count> values;
    std::vector<float> clipboard;
    int active = 0;
    std::array<int, count> presetIndex { 0, -1, -1 };
    std::array<VeltranePresetValues::List, count> presetReference;

    // The slot in use now shows preset index, as reference left it.
    void showPreset (int index, VeltranePresetValues::List reference)
    {
        presetIndex[(size_t) active] = index;
        presetReference[(size_t) active] = std::move (reference);
    }

    bool operator== (const VeltraneSettingSlots& o) const
    {
        return values == o.values && clipboard == o.clipboard && active == o.active && presetIndex == o.presetIndex
            && presetReference == o.presetReference;
    }
    bool operator!= (const VeltraneSettingSlots& o) const { return ! operator== (o); }
};
