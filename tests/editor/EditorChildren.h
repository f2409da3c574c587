#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <stdexcept>
#include <vector>

// The window's children found through its public surface: by type and component ID, at any
// depth (the window's sections hold their controls).
namespace EditorChildren
{
// Every component below root, each before its own children, in the order they stack.
inline std::vector<juce::Component*> all (juce::Component& root)
{
    std::vector<juce::Component*> found;
    for (auto* child : root.getChildren())
    {
        found.push_back (child);
        for (auto* below : all (*child))
            found.push_back (below);
    }
    return found;
}

// The n-th component of type Child with this ID below root (A before B), nullptr when none.
template <typename Child>
Child* find (juce::Component& root, const juce::String& id, size_t n = 0)
{
    for (auto* c : all (root))
        if (auto* found = dynamic_cast<Child*> (c); found != nullptr && c->getComponentID() == id && n-- == 0)
            return found;
    return nullptr;
}

// The same, for a child a test cannot go on without: a missing one fails the test.
template <typename Child>
Child& get (juce::Component& root, const juce::String& id, size_t n = 0)
{
    if (auto* found = find<Child> (root, id, n))
        return *found;
    throw std::runtime_error (("no child " + id + " #" + juce::String ((int) n)).toStdString());
}
} // namespace EditorChildren
