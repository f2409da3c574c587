#pragma once

#include "editor/shell/VeltraneEditorSession.h"
#include "processor/services/VeltraneEditHistory.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// The window's undo steps: while a Scope lives, every parameter change and every change of the
// window's own state (its session) gathers into one undo step, which puts both back.
class VeltraneUndoSteps
{
public:
    using Capture = std::function<VeltraneEditorSession()>;
    using Restore = std::function<void (const VeltraneEditorSession&)>;

    // The session is captured and restored through window, which an undo step outlives.
    VeltraneUndoSteps (VeltraneEditHistory&, juce::Component& window, Capture, Restore);

    class Scope
    {
    public:
        explicit Scope (VeltraneUndoSteps&);
        ~Scope();

    private:
        VeltraneUndoSteps& steps;
        const VeltraneEditorSession before;
        VeltraneEditHistory::ScopedStep step;
        JUCE_DECLARE_NON_COPYABLE (Scope)
    };

private:
    VeltraneEditHistory& history;
    juce::Component& window;
    Capture capture;
    Restore restore;

    JUCE_DECLARE_NON_COPYABLE (VeltraneUndoSteps)
};
