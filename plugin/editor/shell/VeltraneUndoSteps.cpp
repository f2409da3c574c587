#include "editor/shell/VeltraneUndoSteps.h"

VeltraneUndoSteps::VeltraneUndoSteps (VeltraneEditHistory& h, juce::Component& w, Capture c, Restore r)
    : history (h), window (w), capture (std::move (c)), restore (std::move (r))
{
}

VeltraneUndoSteps::Scope::Scope (VeltraneUndoSteps& s) : steps (s), before (s.capture()), step (s.history)
{
}

VeltraneUndoSteps::Scope::~Scope()
{
    const auto after = steps.capture();
    if (after == before)
        return;

    // An undo step outlives the window; it puts the session back only while the window is open.
    juce::Component::SafePointer<juce::Component> alive (&steps.window);
    auto* owner = &steps;
    step.alongside = VeltraneEditHistory::makeAction ([alive, owner, after] { if (alive != nullptr) owner->restore (after); },
                                                      [alive, owner, b = before] { if (alive != nullptr) owner->restore (b); });
}
