#pragma once

#include "editor/sections/VeltraneCompressorControls.h"
#include "editor/sections/VeltraneSectionLabel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <vector>

class VeltraneCompressorPanelCache;
struct VeltraneDisplayChanges;
struct VeltraneDisplayState;

// The two compressors, A and B: their gain-reduction meters and analytics views, the panels
// that paint their knobs and the controls over them. A transparent layer over the whole window,
// painted by the window in turn with the other sections.
class VeltraneCompressionSection : public juce::Component
{
public:
    explicit VeltraneCompressionSection (juce::AudioProcessorValueTreeState&);
    ~VeltraneCompressionSection() override;

    void layOut (float uiScale);
    void show (const VeltraneDisplayState&);

    // The meter bodies (left out under the analytics view) and, with withPanels, the panels as
    // their settings show them.
    void paintStill (juce::Graphics&, const VeltraneDisplayState&, bool withPanels, int themeIndex) const;
    // The needles, or the analytics views.
    void paintMoving (juce::Graphics&, const VeltraneDisplayState&) const;
    void repaintChanges (const VeltraneDisplayChanges&);

    // What a change of compressor index's panel repaints: its whole reach, knob glows and scale
    // captions included, within the window.
    juce::Rectangle<int> panelRepaintArea (int index) const;
    // True over a gain-reduction meter or an analytics view, where a click switches the view.
    bool showsMeterAt (juce::Point<int>) const;

    void resetToggles();
    std::vector<VeltraneFineSlider*> fineSliders();

private:
    std::array<VeltraneCompressorControls, 2> compressors;
    VeltraneSectionLabel sectionLabel { "C O M P R E S S I O N", 2 };
    juce::SharedResourcePointer<VeltraneCompressorPanelCache> panelPictures;

    float uiScale = 1.0f;
    std::array<juce::Rectangle<int>, 2> gainReductionRects, analyticsRects;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VeltraneCompressionSection)
};
