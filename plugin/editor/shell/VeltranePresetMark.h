#pragma once

#include "presets/VeltranePresetValues.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <utility>
#include <vector>

// What the preset label says: the shown preset's label text and the values that preset left,
// and the modified mark once any of those values has changed since. The parameters are looked
// up once per preset shown, so the check each display tick only compares numbers.
class VeltranePresetMark
{
public:
    explicit VeltranePresetMark (const juce::AudioProcessorValueTreeState&);

    void show (const juce::String& text, VeltranePresetValues::List reference);

    // The label's text without the mark, and the values it is judged against.
    const juce::String& text() const noexcept { return plainText; }
    const VeltranePresetValues::List& reference() const noexcept { return values; }

    bool modified() const noexcept;

    // The text with the mark while modified.
    juce::String labelText() const;

private:
    const juce::AudioProcessorValueTreeState& tree;
    juce::String plainText;
    VeltranePresetValues::List values;
    std::vector<std::pair<const std::atomic<float>*, float>> watched;
};
