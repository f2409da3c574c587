#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

// An editor held the way JUCE's plug-in wrappers hold it: created through
// createEditorIfNeeded and, before it is deleted, announced with editorBeingDeleted.
struct HostEditorCloser
{
    juce::AudioProcessor* processor = nullptr;

    void operator() (juce::AudioProcessorEditor* editor) const
    {
        if (editor != nullptr)
            processor->editorBeingDeleted (editor);
        delete editor;
    }
};

using HostEditor = std::unique_ptr<juce::AudioProcessorEditor, HostEditorCloser>;

inline HostEditor openHostEditor (juce::AudioProcessor& processor)
{
    return HostEditor (processor.createEditorIfNeeded(), HostEditorCloser { &processor });
}
