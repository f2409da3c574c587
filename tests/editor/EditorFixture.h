#pragma once

#include "EditorProbe.h"
#include "processor/VeltraneAudioProcessor.h"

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

    VeltraneAudioProcessor processor;
    juce::uint32 now = 1000;   // the editor's clock, in milliseconds
    std::unique_ptr<VeltraneAudioProcessorEditor> editor;
    std::unique_ptr<VeltraneEditorProbe> probe;
};
