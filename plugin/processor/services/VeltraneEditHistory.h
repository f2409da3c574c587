#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <map>
#include <memory>
#include <vector>

// Undo and redo of the edits made in the plug-in's window. Every parameter gesture that the
// plug-in itself begins and ends (a drag, a click, a wheel step) becomes one undo step; the
// gestures that end while a step is open (a preset, a slot switch, a paste, the factory
// reset) become one step together. Host automation starts no gesture on the plug-in's side
// and is never recorded. Message thread only.
class VeltraneEditHistory : private juce::AudioProcessorParameter::Listener
{
public:
    explicit VeltraneEditHistory (juce::AudioProcessor&);
    ~VeltraneEditHistory() override;

    bool undo();
    bool redo();
    bool canUndo() const;
    bool canRedo() const;
    void clear();

    // Steps nest; the outermost end commits. `alongside` is performed with the step's
    // parameter changes (after them when redone, before them when undone).
    void beginStep();
    void endStep (std::unique_ptr<juce::UndoableAction> alongside = {});

    class ScopedStep
    {
    public:
        explicit ScopedStep (VeltraneEditHistory& h) : history (h) { history.beginStep(); }
        ~ScopedStep() { history.endStep (std::move (alongside)); }
        std::unique_ptr<juce::UndoableAction> alongside;   // optional, see endStep

    private:
        VeltraneEditHistory& history;
        JUCE_DECLARE_NON_COPYABLE (ScopedStep)
    };

    // Sets each parameter (by ID, in real units) as one host gesture, all of them as one
    // undo step. Unknown IDs are skipped.
    void applyAsOneStep (const std::vector<std::pair<juce::String, float>>& realValues);

    // When the newest step is a lone gesture on `parameter` (nothing undone since), takes it
    // back and forgets it, so that the step that follows also covers it; false otherwise.
    bool withdrawLastGesture (const juce::AudioProcessorParameter& parameter);

    // An action that runs `redo` when performed again and `undo` when undone; its first
    // perform does nothing (the edit it records has already happened).
    static std::unique_ptr<juce::UndoableAction> makeAction (std::function<void()> redo, std::function<void()> undo);

private:
    struct Change
    {
        int index;
        float before, after;   // normalised
    };
    class ParameterAction;

    void parameterValueChanged (int, float) override {}
    void parameterGestureChanged (int parameterIndex, bool gestureIsStarting) override;
    void record (const Change&);
    void commit (std::vector<Change> changes, std::unique_ptr<juce::UndoableAction> alongside);
    void apply (const std::vector<Change>&, bool forwards);

    juce::AudioProcessor& processor;
    juce::UndoManager undoManager;

    struct OpenGesture
    {
        int depth = 0;
        float before = 0.0f;
    };
    std::map<int, OpenGesture> openGestures;
    std::map<int, Change> stepChanges;   // first value before, last value after
    int stepDepth = 0;
    int lastLoneGesture = -1;   // parameter index of the newest step when it is one gesture
    bool applying = false;   // gestures sent while undoing or redoing are not recorded

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VeltraneEditHistory)
};
