#include "processor/services/VeltraneEditHistory.h"

#include "VeltraneJuceCompat.h"

// One recorded set of parameter changes.
class VeltraneEditHistory::ParameterAction : public juce::UndoableAction
{
public:
    ParameterAction (VeltraneEditHistory& h, std::vector<Change> c) : history (h), changes (std::move (c)) {}

    bool perform() override
    {
        if (firstPerform)
            firstPerform = false;
        else
            history.apply (changes, true);
        return true;
    }

    bool undo() override
    {
        history.apply (changes, false);
        return true;
    }

    int getSizeInUnits() override { return (int) changes.size() + 1; }

private:
    VeltraneEditHistory& history;
    std::vector<Change> changes;
    bool firstPerform = true;
};

namespace
{
class CallbackAction : public juce::UndoableAction
{
public:
    CallbackAction (std::function<void()> r, std::function<void()> u) : redoAction (std::move (r)), undoAction (std::move (u)) {}

    bool perform() override
    {
        if (firstPerform)
            firstPerform = false;
        else if (redoAction)
            redoAction();
        return true;
    }

    bool undo() override
    {
        if (undoAction)
            undoAction();
        return true;
    }

private:
    std::function<void()> redoAction, undoAction;
    bool firstPerform = true;
};
} // namespace

VeltraneEditHistory::VeltraneEditHistory (juce::AudioProcessor& p) : processor (p)
{
    for (auto* parameter : processor.getParameters())
        parameter->addListener (this);
}

VeltraneEditHistory::~VeltraneEditHistory()
{
    for (auto* parameter : processor.getParameters())
        parameter->removeListener (this);
}

bool VeltraneEditHistory::undo()
{
    lastLoneGesture = -1;
    return undoManager.undo();
}

bool VeltraneEditHistory::redo()
{
    lastLoneGesture = -1;
    return undoManager.redo();
}

bool VeltraneEditHistory::withdrawLastGesture (const juce::AudioProcessorParameter& parameter)
{
    if (lastLoneGesture < 0 || lastLoneGesture != parameter.getParameterIndex() || stepDepth > 0)
        return false;

    lastLoneGesture = -1;
    if (! undoManager.undo())
        return false;
    undoManager.beginNewTransaction();
    return true;
}
bool VeltraneEditHistory::canUndo() const { return undoManager.canUndo(); }
bool VeltraneEditHistory::canRedo() const { return undoManager.canRedo(); }

void VeltraneEditHistory::clear()
{
    undoManager.clearUndoHistory();
    lastLoneGesture = -1;
    openGestures.clear();
    stepChanges.clear();
}

void VeltraneEditHistory::beginStep()
{
    if (stepDepth++ == 0)
    {
        stepChanges.clear();
        undoManager.beginNewTransaction();
    }
}

void VeltraneEditHistory::endStep (std::unique_ptr<juce::UndoableAction> alongside)
{
    if (stepDepth == 0)
        return;

    if (--stepDepth > 0)
    {
        // An inner step's companion action joins the open transaction now.
        if (alongside != nullptr)
            undoManager.perform (alongside.release());
        return;
    }

    std::vector<Change> changes;
    for (const auto& [index, change] : stepChanges)
        changes.push_back (change);
    stepChanges.clear();
    commit (std::move (changes), std::move (alongside));
}

void VeltraneEditHistory::applyAsOneStep (const std::vector<std::pair<juce::String, float>>& realValues)
{
    ScopedStep step (*this);

    for (const auto& [id, value] : realValues)
    {
        for (auto* p : processor.getParameters())
        {
            auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (p);
            if (ranged == nullptr || ranged->paramID != id)
                continue;

            ranged->beginChangeGesture();
            ranged->setValueNotifyingHost (ranged->convertTo0to1 (value));
            ranged->endChangeGesture();
            break;
        }
    }
}

std::unique_ptr<juce::UndoableAction> VeltraneEditHistory::makeAction (std::function<void()> redo, std::function<void()> undo)
{
    return std::make_unique<CallbackAction> (std::move (redo), std::move (undo));
}

void VeltraneEditHistory::parameterGestureChanged (int index, bool starting)
{
    if (applying)
        return;

    auto* parameter = processor.getParameters()[index];
    if (parameter == nullptr)
        return;

    if (starting)
    {
        auto& open = openGestures[index];
        if (open.depth++ == 0)
            open.before = parameter->getValue();
        return;
    }

    const auto found = openGestures.find (index);
    if (found == openGestures.end())
        return;   // began before the history listened

    if (--found->second.depth > 0)
        return;

    const Change change { index, found->second.before, parameter->getValue() };
    openGestures.erase (found);
    record (change);
}

void VeltraneEditHistory::record (const Change& change)
{
    if (stepDepth > 0)
    {
        const auto [entry, inserted] = stepChanges.try_emplace (change.index, change);
        if (! inserted)
            entry->second.after = change.after;
        return;
    }

    if (! juce::exactlyEqual (change.before, change.after))
    {
        undoManager.beginNewTransaction();
        commit ({ change }, {});
        lastLoneGesture = change.index;
    }
}

void VeltraneEditHistory::commit (std::vector<Change> changes, std::unique_ptr<juce::UndoableAction> alongside)
{
    lastLoneGesture = -1;
    changes.erase (std::remove_if (changes.begin(), changes.end(),
                                   [] (const Change& c) { return juce::exactlyEqual (c.before, c.after); }),
                   changes.end());

    if (! changes.empty())
        undoManager.perform (new ParameterAction (*this, std::move (changes)));
    if (alongside != nullptr)
        undoManager.perform (alongside.release());

    // Whatever comes next starts a step of its own.
    undoManager.beginNewTransaction();
}

void VeltraneEditHistory::apply (const std::vector<Change>& changes, bool forwards)
{
    const juce::ScopedValueSetter<bool> notRecorded (applying, true);
    const auto& parameters = processor.getParameters();

    for (const auto& c : changes)
    {
        if (auto* parameter = parameters[c.index])
        {
            parameter->beginChangeGesture();
            parameter->setValueNotifyingHost (forwards ? c.after : c.before);
            parameter->endChangeGesture();
        }
    }
}
