#pragma once

#include "EditorProbe.h"
#include "editor/shell/VeltraneEditorLayout.h"
#include "processor/VeltraneAudioProcessor.h"
#include "support/ScopedDataHome.h"

#include <gtest/gtest.h>

#include <memory>

// A processor, and an editor opened on it on demand, as a host would.
class EditorFixture : public ::testing::Test
{
protected:
    void open()
    {
        editor = std::make_unique<VeltraneAudioProcessorEditor> (processor);
        probe = std::make_unique<VeltraneEditorProbe> (*editor);
        editor->stopTimer();   // the tests drive the display update themselves
        editor->setMillisecondClock ([this] { return now; });
    }

    void close()
    {
        probe.reset();
        editor.reset();
    }

    void TearDown() override { close(); }

    void set (const char* id, float realValue)
    {
        auto* parameter = processor.parameters.getParameter (id);
        ASSERT_NE (parameter, nullptr) << id;
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (realValue));
    }

    void setStateProperty (const char* name, const juce::var& value)
    {
        processor.parameters.state.setProperty (name, value, nullptr);
    }

    // Children found through the editor's public surface.
    template <typename Child>
    Child* childOfType() const
    {
        for (auto* c : editor->getChildren())
            if (auto* found = dynamic_cast<Child*> (c))
                return found;
        return nullptr;
    }

    // The stacked list, once one has opened (it stays, hidden, after it closes).
    VeltraneStackedSelector* stackedSelector() const { return childOfType<VeltraneStackedSelector>(); }
    bool selectorShowing() const { return stackedSelector() != nullptr && stackedSelector()->isVisible(); }
    // The name of the list on show, empty when none.
    juce::String selectorName() const { return selectorShowing() ? stackedSelector()->getComponentID() : juce::String(); }
    // The settings overlay, created on first use.
    VeltraneSettingsOverlay* overlay() const { return childOfType<VeltraneSettingsOverlay>(); }

    float uiScale() const { return VeltraneEditorLayout::uiScaleForWidth (editor->getWidth()); }
    int themeIndex() const { return dynamic_cast<VeltraneLookAndFeel&> (editor->getLookAndFeel()).seriesThemeIndex; }

    ScopedDataHome dataHome;   // user presets: none unless a test writes some
    VeltraneAudioProcessor processor;
    juce::uint32 now = 1000;   // the editor's clock, in milliseconds
    std::unique_ptr<VeltraneAudioProcessorEditor> editor;
    std::unique_ptr<VeltraneEditorProbe> probe;
};
