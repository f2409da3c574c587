#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

// Collects the areas a component and its visible children mark dirty: it stands in as the
// component's cached image, which the framework tells about every area to repaint.
class VeltraneRepaintRecorder : public juce::CachedComponentImage
{
public:
    explicit VeltraneRepaintRecorder (juce::Component& c) : owner (c) {}

    void paint (juce::Graphics&) override {}
    bool invalidateAll() override
    {
        areas.push_back (owner.getLocalBounds());
        return false;
    }
    bool invalidate (const juce::Rectangle<int>& area) override
    {
        areas.push_back (area);
        return false;
    }
    void releaseResources() override {}

    // The areas `action` marks dirty on `component`, in the order asked for.
    template <typename Action>
    static std::vector<juce::Rectangle<int>> record (juce::Component& component, Action&& action)
    {
        auto* recorder = new VeltraneRepaintRecorder (component);
        component.setCachedComponentImage (recorder);   // takes ownership
        recorder->areas.clear();                         // setting it repaints everything once
        action();
        auto areas = std::move (recorder->areas);
        component.setCachedComponentImage (nullptr);
        return areas;
    }

    std::vector<juce::Rectangle<int>> areas;

private:
    juce::Component& owner;
};
