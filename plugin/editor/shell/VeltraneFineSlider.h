#pragma once

#include "lookandfeel/VeltraneKnob.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

// A knob or fader that is moved relative to where it was grabbed: a drag covers the whole
// range in a set number of pixels (a fader's cap follows the mouse), Shift or Ctrl makes
// every movement ten times finer, the wheel and the keys move in steps, and a click alone
// never changes the value. Every movement is one host gesture. Alt-click and double-click
// keep the framework's return to the default.
class VeltraneFineSlider : public VeltraneKnob
{
public:
    VeltraneFineSlider();

    static constexpr double fineFactor = 0.1;
    static constexpr double knobDragPixelsAtFullSize = 250.0;   // the whole range of a knob at 100 %
    static constexpr double wheelProportionPerUnit = 0.1;       // of the range per wheel unit
    static constexpr double keyStep = 0.01, pageStep = 0.1;     // of the range per arrow / page key

    // Pixels of mouse travel for the whole range. A fader set to follow its track uses
    // the length of its track instead.
    void setFullRangeDragPixels (double pixels) noexcept { fullRangePixels = pixels; }
    void setFollowsTrack (bool shouldFollow) noexcept { followsTrack = shouldFollow; }
    double getFullRangeDragPixels() const noexcept;

    // The parameter this control is attached to, for the readout.
    juce::String parameterId;

    // Called when the control is hovered, dragged, turned by the wheel or stepped by a key.
    std::function<void()> onInteraction;

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    bool keyPressed (const juce::KeyPress&) override;

    // Moves by a proportion of the range as one gesture, at least one step of the value.
    void nudge (double proportion);

private:
    static bool isFine (const juce::ModifierKeys&) noexcept;
    void setProportion (double proportion);
    void interacted();

    double fullRangePixels = knobDragPixelsAtFullSize;
    bool followsTrack = false;

    bool ownDrag = false;
    double dragProportion = 0.0;
    juce::Point<float> lastDragPosition;
    std::unique_ptr<ScopedDragNotification> dragNotification;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VeltraneFineSlider)
};
