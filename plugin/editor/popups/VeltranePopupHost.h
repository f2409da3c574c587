#pragma once

#include "editor/popups/VeltranePresetNameField.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

class VeltraneAudioProcessor;
class VeltraneLookAndFeel;
class VeltranePopupDismissListener;
class VeltraneSettingsOverlay;
class VeltraneStackedSelector;

// What opens over the window: the stacked choice lists, the settings overlay and the preset
// name field, each made on first use and laid over every control of the window, and the click
// anywhere that closes the themes list. Talks back to the window through callbacks only.
class VeltranePopupHost
{
public:
    // window is where the popups open; their colours follow lookAndFeel's theme.
    VeltranePopupHost (juce::Component& window, VeltraneAudioProcessor&, const VeltraneLookAndFeel&);
    ~VeltranePopupHost();

    struct List
    {
        juce::String name;   // one of VeltraneSelectorLists' names; the popup's component ID
        juce::StringArray items;
        int selectedIndex = 0;
        int rowHeight = 1;
        std::function<void (int)> onSelect;
        // The list opens above anchor, or below it where there is no room above ...
        juce::Rectangle<int> anchor;
        // ... unless it places itself: its bounds for the height of all its rows and the row height.
        std::function<juce::Rectangle<int> (int height, int rowHeight)> place;
    };

    // Opens the list, re-targets the popup to it, or closes it when it already shows that
    // list. The popup when it shows the list afterwards, otherwise nullptr.
    VeltraneStackedSelector* showList (List);
    void closeList();
    // The name of the list on show, empty when none.
    const juce::String& listShowing() const noexcept { return listName; }

    // Opens the settings overlay with the values of now, or closes it.
    void toggleSettings();
    std::function<void (int)> onUiScaleChosen;

    // Shows the preset name field at bounds.
    void showPresetNameField (VeltranePresetNameField::Request, juce::Rectangle<int> bounds);
    void placePresetNameField (juce::Rectangle<int> bounds);

    // Escape: closes the list or the settings overlay; false when neither was open.
    bool closeOpenPopup();
    // Every popup closed, the name field cancelled.
    void closeAll();

    // The theme of the lists and overlay on show, after a theme change.
    void themeChanged();
    // The overlay covers the window.
    void windowResized();

    // The click anywhere that closed the themes list, so that the same click's mouse-up on the
    // logo does not open it again: true (once) for the click that closed it.
    bool closedTheThemesList (const juce::MouseEvent&);
    VeltranePopupDismissListener& dismissListener() noexcept { return *dismissClicks; }
    juce::int64 dismissTime() const noexcept { return dismissMouseDownTime; }

private:
    void dismissClick (const juce::MouseEvent&);
    void createSettingsOverlay();
    int themeIndex() const;

    juce::Component& window;
    VeltraneAudioProcessor& processor;
    const VeltraneLookAndFeel& lookAndFeel;

    std::unique_ptr<VeltranePopupDismissListener> dismissClicks;
    std::unique_ptr<VeltraneStackedSelector> selector;
    std::unique_ptr<VeltraneSettingsOverlay> settingsOverlay;   // made on first use
    std::unique_ptr<VeltranePresetNameField> presetNameField;   // made on first use
    juce::String listName;                    // the list on show, empty when none
    juce::int64 dismissMouseDownTime = -1;    // mouse-down time of the click that closed the themes list

    JUCE_DECLARE_NON_COPYABLE (VeltranePopupHost)
};
