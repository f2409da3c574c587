#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// The small panel in which a preset's name is typed (save, rename) or an action confirmed
// (delete), drawn in the theme's popup colours. Its owner decides what a confirmation does:
// finish, refuse with a message, or ask before replacing an existing preset.
class VeltranePresetNameField : public juce::Component
{
public:
    enum class Reply
    {
        done,          // the field closes
        refused,       // the message says why; the field stays open
        askToReplace   // the message asks; confirming the same text again replaces
    };

    struct Outcome
    {
        Reply reply = Reply::done;
        juce::String message;
    };

    struct Request
    {
        juce::String title;                 // e.g. "SAVE PRESET"
        juce::String initialText;
        bool wantsText = true;              // false: a question only (delete)
        juce::String question;              // shown when no text is wanted
        juce::String confirmText = "SAVE";
        // Called with the typed text; replaceConfirmed is true once the user has agreed to replace.
        std::function<Outcome (const juce::String& text, bool replaceConfirmed)> onConfirm;
    };

    VeltranePresetNameField();

    void show (Request);
    void confirm();
    void cancel();

    void paint (juce::Graphics&) override;
    void resized() override;

    // Called after the field has hidden itself.
    std::function<void()> onClose;

    int themeIndex = 0;

    juce::TextEditor& textField() noexcept { return text; }
    juce::Button& confirmButton() noexcept { return okButton; }
    juce::Button& cancelButton() noexcept { return closeButton; }
    const juce::String& getMessage() const noexcept { return message; }
    bool isAskingToReplace() const noexcept { return replacePending; }

private:
    void close();
    void setMessage (const juce::String&, bool isWarning);

    juce::TextEditor text;
    juce::TextButton okButton { "SAVE" }, closeButton { "CANCEL" };
    Request request;
    juce::String message;
    bool messageIsWarning = false;
    bool replacePending = false;
    juce::String pendingText;   // the text the replace question was asked about

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VeltranePresetNameField)
};
