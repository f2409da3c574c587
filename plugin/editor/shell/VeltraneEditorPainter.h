#pragma once

#include "editor/instruments/VeltraneCompressorPanel.h"
#include "editor/shell/VeltraneBackgroundCache.h"
#include "editor/shell/VeltraneStillPanel.h"
#include "editor/shell/VeltraneStillPiece.h"

#include <juce_graphics/juce_graphics.h>

#include <array>

class VeltraneCompressionSection;
class VeltraneHeaderSection;
class VeltraneStageSection;
struct VeltraneDisplayState;

// The window's painting, composed from the sections' layers in one fixed order: the still
// picture (the static background with every layer that changes only with a few settings over
// it), pieces of it composed apart, then the layers that move with the signal. No still layer
// reaches a moving one painted before it, so the stacking order is that of painting every
// layer one over the other.
class VeltraneEditorPainter
{
public:
    VeltraneEditorPainter (VeltraneHeaderSection&, VeltraneStageSection& input, VeltraneStageSection& output,
                           VeltraneCompressionSection&);

    // The window of size at uiScale, showing state in theme.
    void paint (juce::Graphics&, const VeltraneDisplayState&, int themeIndex, juce::Point<int> size, float uiScale);

    const VeltraneBackgroundCache& backgroundCache() const noexcept { return background; }
    // Forgets the background, for a new theme or size.
    void dropBackground() noexcept { background.drop(); }

private:
    // Which layers of the still picture (or of a piece of it) are painted.
    struct StillLayers
    {
        bool litDigitalMeters = false;   // every segment lit, for the meters' lit bands
        bool compressorPanels = false;   // the panels as their settings show them
    };
    void paintStillLayers (juce::Graphics&, const VeltraneDisplayState&, int themeIndex, StillLayers) const;

    VeltraneHeaderSection& header;
    std::array<VeltraneStageSection*, 2> stages;
    VeltraneCompressionSection& compression;

    VeltraneBackgroundCache background;
    VeltraneStillPanel stillPanel;
    std::array<VeltraneStillPiece<VeltraneCompressorPanel::Values>, 2> compressorPanelPieces;
    std::array<VeltraneStillPiece<bool>, 2> litMeterPieces;
};
