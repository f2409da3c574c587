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

    // The n-th child button with a component ID, in the order the editor added them (A before B).
    VeltraneButton& button (const juce::String& id, size_t n = 0) const
    {
        for (auto* c : editor->getChildren())
            if (auto* b = dynamic_cast<VeltraneButton*> (c); b != nullptr && b->getComponentID() == id && n-- == 0)
                return *b;
        ADD_FAILURE() << "no button " << id;
        static VeltraneButton none { {} };
        return none;
    }
    VeltraneButton& slotButton (size_t i) const { return button ("presetSlot" + juce::String::charToString ((juce::juce_wchar) ('A' + i))); }

    // The stacked list, once one has opened (it stays, hidden, after it closes).
    VeltraneStackedSelector* stackedSelector() const { return childOfType<VeltraneStackedSelector>(); }
    bool selectorShowing() const { return stackedSelector() != nullptr && stackedSelector()->isVisible(); }
    // The name of the list on show, empty when none.
    juce::String selectorName() const { return selectorShowing() ? stackedSelector()->getComponentID() : juce::String(); }
    // The settings overlay and the preset name field, created on first use.
    VeltraneSettingsOverlay* overlay() const { return childOfType<VeltraneSettingsOverlay>(); }
    VeltranePresetNameField* presetNameField() const { return childOfType<VeltranePresetNameField>(); }

    float uiScale() const { return VeltraneEditorLayout::uiScaleForWidth (editor->getWidth()); }
    int themeIndex() const { return dynamic_cast<VeltraneLookAndFeel&> (editor->getLookAndFeel()).seriesThemeIndex; }

    ScopedDataHome dataHome;   // user presets: none unless a test writes some
    VeltraneAudioProcessor processor;
    juce::uint32 now = 1000;   // the editor's clock, in milliseconds
    std::unique_ptr<VeltraneAudioProcessorEditor> editor;
    std::unique_ptr<VeltraneEditorProbe> probe;
};
