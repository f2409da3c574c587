#include "editor/shell/VeltraneControlReadout.h"

#include "editor/shell/VeltraneEditorLayout.h"
#include "editor/shell/VeltraneFineSlider.h"
#include "editor/shell/VeltraneValueText.h"
#include "lookandfeel/VeltraneLookAndFeel.h"

VeltraneControlReadout::VeltraneControlReadout (juce::Component& w, const juce::AudioProcessorValueTreeState& t,
                                                const VeltraneLookAndFeel& laf, std::vector<VeltraneFineSlider*> c)
    : window (w), tree (t), lookAndFeel (laf), controls (std::move (c))
{
    for (auto* control : controls)
        control->onInteraction = [this, control] { show (*control); };
    window.addChildComponent (readout);
}

void VeltraneControlReadout::show (VeltraneFineSlider& control)
{
    auto* parameter = tree.getParameter (control.parameterId);
    if (parameter == nullptr)
        return;

    readout.setThemeIndex (lookAndFeel.seriesThemeIndex);
    readout.show (control, VeltraneValueText::controlName (control.parameterId),
                  VeltraneValueText::valueText (*parameter, (float) control.getValue()),
                  VeltraneEditorLayout::uiScaleForWidth (window.getWidth()), juce::Time::getMillisecondCounter());
}

void VeltraneControlReadout::tick (juce::uint32 now)
{
    if (! readout.isVisible())
        return;

    for (auto* control : controls)
    {
        if (control != readout.getControl())
            continue;

        const bool held = control->isMouseOverOrDragging();
        if (auto* parameter = tree.getParameter (control->parameterId))
        {
            // The value may have moved without the mouse (a double-click, an undo).
            const auto text = VeltraneValueText::valueText (*parameter, (float) control->getValue());
            if (text != readout.getValueText())
                show (*control);
        }
        readout.tick (now, held);
        return;
    }

    readout.tick (now, false);
}
