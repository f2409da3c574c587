// The editor's choice lists: the popup that shows them, the clicks that open and close them,
// and what each choice does.

#include "editor/shell/VeltraneAudioProcessorEditor.h"

#include "editor/shell/VeltraneEditorLayout.h"
#include "editor/model/VeltraneEditorStateProperties.h"
#include "editor/shell/VeltraneEditorTexts.h"
#include "editor/popups/VeltraneSelectorLists.h"
#include "processor/parameters/VeltraneParameterIds.h"

namespace
{
namespace ids = VeltraneParameterIds;
namespace layout = VeltraneEditorLayout;
namespace props = VeltraneEditorStateProperties;
namespace lists = VeltraneSelectorLists;

constexpr layout::DesignRect themesAnchor { 1680, 94, 350, 48 };
constexpr float listRowHeight = 48.0f;
constexpr float titleHeightPerRow = 1.55f;
constexpr int popupRepaintMargin = 3;
} // namespace

//==============================================================================
void VeltraneAudioProcessorEditor::showStackedSelector (const juce::String& name, juce::Rectangle<int> anchor,
                                                        juce::StringArray items, int selectedIndex,
                                                        std::function<void (int)> onSelect, int rowHeight)
{
    if (stackedSelector != nullptr && stackedSelector->isVisible())
    {
        const bool sameList = stackedSelectorName == name;
        closeStackedSelector();
        if (sameList)
            return;
    }

    if (stackedSelector == nullptr)
    {
        stackedSelector = std::make_unique<VeltraneStackedSelector>();
        addAndMakeVisible (*stackedSelector);
    }

    auto& selector = *stackedSelector;
    selector.items = std::move (items);
    selector.onSelect = [this, choose = std::move (onSelect)] (int row)
    {
        if (choose)
            choose (row);
        if (stackedSelectorName != lists::seriesThemes)
            closeStackedSelector();
    };

    selector.title = name == lists::seriesThemes ? lists::seriesThemesTitle : "";
    selector.themeIndex = lookAndFeel.seriesThemeIndex;
    selector.rowHeight = juce::jmax (1, rowHeight);
    selector.titleHeight = selector.title.isEmpty() ? 0 : juce::roundToInt ((float) selector.rowHeight * titleHeightPerRow);
    selector.selectedIndex = juce::jlimit (0, juce::jmax (0, selector.items.size() - 1), selectedIndex);
    selector.dimmedRows.clear();
    selector.firstVisibleRow = 0;
    const auto height = selector.titleHeight + selector.rowHeight * selector.items.size();

    stackedSelectorName = name;
    selector.setComponentID (name);

    if (name == lists::factoryPresets)
        selector.setBounds (presetListBounds (height, selector.rowHeight));
    else if (anchor.getY() - height >= 0)
        selector.setBounds (anchor.getX(), anchor.getY() - height, anchor.getWidth(), height);
    else
        selector.setBounds (anchor.getX(), anchor.getBottom(), anchor.getWidth(), height);

    selector.setVisible (true);
    selector.toFront (true);

    // Only the themes list closes on a click anywhere; while a global listener is registered
    // the framework polls the pointer, so it is there only while that list shows.
    if (name == lists::seriesThemes)
        juce::Desktop::getInstance().addGlobalMouseListener (popupDismissListener.get());
}

void VeltraneAudioProcessorEditor::closeStackedSelector()
{
    if (stackedSelector == nullptr || ! stackedSelector->isVisible())
        return;

    stackedSelector->setVisible (false);
    stackedSelectorName.clear();
    juce::Desktop::getInstance().removeGlobalMouseListener (popupDismissListener.get());
    repaintExpanded (stackedSelector->getBounds(), popupRepaintMargin);
    repaint();
}

void VeltraneAudioProcessorEditor::showSeriesThemeSelector()
{
    showStackedSelector (lists::seriesThemes, layout::scaled (themesAnchor, uiScale), lists::seriesThemeNames(),
                         seriesThemeIndex, [this] (int row) { chooseSeriesTheme (row); },
                         juce::roundToInt (listRowHeight * uiScale));
}

void VeltraneAudioProcessorEditor::mouseDown (const juce::MouseEvent& e)
{
    const auto p = e.getPosition();

    if (layout::scaled (layout::presetNameLabel, uiScale).contains (p))
    {
        showPresetList();
        return;
    }

    const auto loudnessStrip = layout::scaled (layout::loudnessStrip, uiScale);
    if (loudnessStrip.contains (p))
    {
        processor.requests().loudnessResetRequested.store (true);
        resetLoudnessReadings();
        repaint (loudnessStrip);
        return;
    }

    auto inside = [p] (const auto& rects)
    {
        return std::any_of (rects.begin(), rects.end(), [p] (const auto& r) { return r.contains (p); });
    };
    if (inside (vuRects) || inside (gainReductionRects) || inside (compressorAnalyticsRects))
    {
        toggleAnalyticsView();
        return;
    }

    closeStackedSelector();
}

//==============================================================================
void VeltraneAudioProcessorEditor::popupDismissMouseDown (const juce::MouseEvent& e)
{
    if (stackedSelector == nullptr || ! stackedSelector->isVisible() || stackedSelectorName != lists::seriesThemes)
        return;

    auto* clicked = e.eventComponent;
    if (clicked == stackedSelector.get() || stackedSelector->isParentOf (clicked))
        return;

    popupDismissTime = e.mouseDownTime.toMilliseconds();
    closeStackedSelector();
}

void VeltraneAudioProcessorEditor::logoClicked (const juce::MouseEvent& e)
{
    // The mouse-up of the click that has just closed the themes list must not reopen it.
    if (e.mouseDownTime.toMilliseconds() == popupDismissTime)
    {
        popupDismissTime = -1;
        return;
    }

    showSeriesThemeSelector();
}

void VeltraneAudioProcessorEditor::publishAnalyticsView()
{
    const bool wasActive = processor.requests().analyticsActive.exchange (analyticsView);
    if (analyticsView && ! wasActive)
        processor.requests().analyticsJustEnabled.store (true);
}

void VeltraneAudioProcessorEditor::toggleAnalyticsView()
{
    analyticsView = ! analyticsView;
    publishAnalyticsView();
    refreshDisplay();
    repaint();
}

void VeltraneAudioProcessorEditor::resetLoudnessReadings()
{
    displayModel.resetLoudnessReadings();
    shown.loudness.texts.fill ("--");
}

void VeltraneAudioProcessorEditor::updateButtonText (juce::Button& button, const juce::String& text)
{
    if (button.getButtonText() != text)
    {
        button.setButtonText (text);
        button.repaint();
    }
}

//==============================================================================
void VeltraneAudioProcessorEditor::chooseSeriesTheme (int row)
{
    const auto idx = juce::jlimit (0, 5, row);
    applySeriesTheme (idx);
    processor.parameters.state.setProperty (props::seriesThemeIndex, idx, nullptr);
}

void VeltraneAudioProcessorEditor::applySeriesTheme (int idx)
{
    seriesThemeIndex = idx;
    lookAndFeel.seriesThemeIndex = idx;

    if (stackedSelector != nullptr)
    {
        stackedSelector->themeIndex = idx;
        stackedSelector->repaint();
    }

    if (settingsOverlay != nullptr)
    {
        settingsOverlay->setThemeIndex (idx);
        settingsOverlay->repaint();
    }

    background.drop();
    repaint();
}

void VeltraneAudioProcessorEditor::chooseDriveCharacter (int row)
{
    if (row < 0 || row >= 4)
        return;

    updateButtonText (driveModeButton, VeltraneEditorTexts::driveCharacterName (row));
    setParameterValue (ids::driveType, (float) row);
    repaint();
}

void VeltraneAudioProcessorEditor::chooseAutoGainTarget (int row)
{
    if (row < 0 || row >= (int) lists::autoGainTargetsDb.size())
        return;

    const auto target = lists::autoGainTargetsDb[(size_t) row];
    autoGain.setTargetDb (target);
    updateButtonText (autoGainTargetButton, VeltraneEditorTexts::autoGainTargetText (target));
}
