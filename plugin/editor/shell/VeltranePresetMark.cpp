#include "editor/shell/VeltranePresetMark.h"

#include "editor/shell/VeltraneEditorTexts.h"

VeltranePresetMark::VeltranePresetMark (const juce::AudioProcessorValueTreeState& parameters) : tree (parameters)
{
}

void VeltranePresetMark::show (const juce::String& text, VeltranePresetValues::List reference)
{
    plainText = text;
    values = std::move (reference);
    watched.clear();
    for (const auto& v : values)
        if (const auto* raw = tree.getRawParameterValue (v.parameterID))
            watched.emplace_back (raw, v.value);
}

bool VeltranePresetMark::modified() const noexcept
{
    for (const auto& [raw, value] : watched)
        if (raw->load() != value)
            return true;
    return false;
}

juce::String VeltranePresetMark::labelText() const
{
    return modified() ? VeltraneEditorTexts::modifiedLabelText (plainText) : plainText;
}
