// The settings overlay: opened from the "S" button with fresh values, and what its choices do.

#include "editor/shell/VeltraneAudioProcessorEditor.h"

#include "editor/shell/VeltraneEditorLayout.h"
#include "editor/model/VeltraneEditorStateProperties.h"
#include "processor/parameters/VeltraneParameterIds.h"

namespace
{
namespace ids = VeltraneParameterIds;
namespace layout = VeltraneEditorLayout;
namespace props = VeltraneEditorStateProperties;
} // namespace

void VeltraneAudioProcessorEditor::settingsClicked()
{
    closeStackedSelector();

    if (settingsOverlay == nullptr)
        createSettingsOverlay();

    if (settingsOverlay->isVisible())
    {
        settingsOverlay->setVisible (false);
    }
    else
    {
        const auto choice = [this] (const char* id) { return juce::roundToInt (parameterValue (id)); };
        settingsOverlay->showValues (seriesThemeIndex,
                                     (int) processor.parameters.state.getProperty (props::uiScaleIndex, layout::defaultUiScaleIndex),
                                     choice (ids::inputVuReference), choice (ids::vuSpeed), choice (ids::driveOversampling));
        settingsOverlay->setBounds (getLocalBounds());
        settingsOverlay->setVisible (true);
        settingsOverlay->toFront (true);
    }

    repaint();
}

void VeltraneAudioProcessorEditor::createSettingsOverlay()
{
    settingsOverlay = std::make_unique<VeltraneSettingsOverlay>();
    settingsOverlay->setComponentID ("settingsOverlay");

    settingsOverlay->onUiScaleChosen = [this] (int index)
    {
        processor.parameters.state.setProperty (props::uiScaleIndex, index, nullptr);
        applyUiScaleIndex (index);
    };
    settingsOverlay->onVuReferenceChosen = [this] (int index)
    {
        const VeltraneEditHistory::ScopedStep bothMeters (processor.editHistory);
        setParameterValue (ids::inputVuReference, (float) index);
        setParameterValue (ids::outputVuReference, (float) index);
    };
    settingsOverlay->onVuSpeedChosen = [this] (int index) { setParameterValue (ids::vuSpeed, (float) index); };
    settingsOverlay->onOversamplingChosen = [this] (int index) { setParameterValue (ids::driveOversampling, (float) index); };
    settingsOverlay->onClose = [this]
    {
        settingsOverlay->setVisible (false);
        repaint();
    };

    addChildComponent (*settingsOverlay);
}
