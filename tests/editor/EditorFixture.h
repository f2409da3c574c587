#pragma once

#include "EditorChildren.h"
#include "editor/model/VeltraneDisplayState.h"
#include "editor/popups/VeltranePopupDismissListener.h"
#include "editor/popups/VeltranePopupHost.h"
#include "editor/popups/VeltranePresetNameField.h"
#include "editor/popups/VeltraneSettingsOverlay.h"
#include "editor/popups/VeltraneStackedSelector.h"
#include "editor/sections/VeltraneAutoGainSection.h"
#include "editor/sections/VeltraneCompressionSection.h"
#include "editor/sections/VeltraneHeaderSection.h"
#include "editor/sections/VeltraneInputSection.h"
#include "editor/sections/VeltraneOutputSection.h"
#include "editor/shell/VeltraneAudioProcessorEditor.h"
#include "editor/shell/VeltraneAutoGainControl.h"
#include "editor/shell/VeltraneBackgroundCache.h"
#include "editor/shell/VeltraneEditorLayout.h"
#include "editor/shell/VeltraneFineSlider.h"
#include "editor/shell/VeltraneLogoHotspot.h"
#include "editor/shell/VeltraneSettingSlots.h"
#include "lookandfeel/VeltraneButton.h"
#include "lookandfeel/VeltraneLookAndFeel.h"
#include "processor/VeltraneAudioProcessor.h"
#include "processor/parameters/VeltraneCompressorParameterIds.h"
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
        editor->stopTimer();   // the tests drive the display update themselves
        editor->setMillisecondClock ([this] { return now; });
    }

    void close() { editor.reset(); }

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

    // Children by component ID, at any depth; a missing one fails the test.
    template <typename Child>
    Child& child (const juce::String& id, size_t n = 0) const { return EditorChildren::get<Child> (*editor, id, n); }
    // The n-th button with a component ID, in the order the editor stacks them (A before B).
    VeltraneButton& button (const juce::String& id, size_t n = 0) const { return child<VeltraneButton> (id, n); }
    VeltraneButton& slotButton (size_t i) const { return button ("presetSlot" + juce::String::charToString ((juce::juce_wchar) ('A' + i))); }
    // A knob or fader, by the ID of the parameter it is attached to.
    VeltraneFineSlider& knob (const char* parameterId) const { return child<VeltraneFineSlider> (parameterId); }
    juce::Label& label (const juce::String& id) const { return child<juce::Label> (id); }
    juce::Button& arrow (const juce::String& id) const { return child<juce::Button> (id); }
    VeltraneLogoHotspot& logo() const { return child<VeltraneLogoHotspot> ("logo"); }
    juce::String presetLabelText() const { return label ("presetName").getText(); }

    // The stacked list, once one has opened (it stays, hidden, after it closes).
    VeltraneStackedSelector* stackedSelector() const { return childOfType<VeltraneStackedSelector>(); }
    bool selectorShowing() const { return stackedSelector() != nullptr && stackedSelector()->isVisible(); }
    // The name of the list on show, empty when none.
    juce::String selectorName() const { return selectorShowing() ? stackedSelector()->getComponentID() : juce::String(); }
    // The settings overlay and the preset name field, made on first use.
    VeltraneSettingsOverlay* overlay() const { return childOfType<VeltraneSettingsOverlay>(); }
    VeltranePresetNameField* presetNameField() const { return childOfType<VeltranePresetNameField>(); }

    float uiScale() const { return VeltraneEditorLayout::uiScaleForWidth (editor->getWidth()); }
    int themeIndex() const { return dynamic_cast<VeltraneLookAndFeel&> (editor->getLookAndFeel()).seriesThemeIndex; }

    ScopedDataHome dataHome;   // user presets: none unless a test writes some
    VeltraneAudioProcessor processor;
    juce::uint32 now = 1000;   // the editor's clock, in milliseconds
    std::unique_ptr<VeltraneAudioProcessorEditor> editor;

private:
    // Popups open straight over the window.
    template <typename Child>
    Child* childOfType() const
    {
        for (auto* c : editor->getChildren())
            if (auto* found = dynamic_cast<Child*> (c))
                return found;
        return nullptr;
    }
};
