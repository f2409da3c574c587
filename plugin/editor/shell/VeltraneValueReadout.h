#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A small label that shows a control's name and value beside it while the control is
// hovered, dragged or stepped, in the theme's colours; it goes away a moment after the
// interaction ends. It never takes the mouse. Message thread only.
class VeltraneValueReadout : public juce::Component
{
public:
    static constexpr juce::uint32 lingerMs = 900;   // shown this long after the last interaction

    VeltraneValueReadout();

    // Shows the texts beside `control` (within the parent), kept inside the parent's bounds.
    void show (const juce::Component& control, const juce::String& name, const juce::String& value,
               float uiScale, juce::uint32 now);

    // Hides the readout once the control is no longer held and the linger time has passed.
    void tick (juce::uint32 now, bool controlHeld);

    void setThemeIndex (int index);

    const juce::String& getNameText() const noexcept { return nameText; }
    const juce::String& getValueText() const noexcept { return valueText; }
    const juce::Component* getControl() const noexcept { return control; }

    // Where a readout of that size goes beside `control` inside `parent` (both in the
    // parent's coordinates): above it, or below when there is no room above.
    static juce::Rectangle<int> placement (juce::Rectangle<int> control, juce::Point<int> size, juce::Rectangle<int> parent);

    void paint (juce::Graphics&) override;

private:
    float textHeight() const noexcept;

    juce::String nameText, valueText;
    const juce::Component* control = nullptr;
    juce::uint32 lastShown = 0;
    float scale = 1.0f;
    int themeIndex = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VeltraneValueReadout)
};
