#pragma once

#include "editor/model/VeltraneDisplayState.h"

#include <array>

// Which painted parts of the window differ between two display states: what one tick must
// repaint. Parts a state does not show (the meters under the analytics view) never differ.
struct VeltraneDisplayChanges
{
    std::array<bool, 4> levelMeters {};
    std::array<bool, 2> gainReductionMeters {}, digitalMeters {}, compressorPanels {};
    std::array<bool, 2> spectra {}, compressorAnalytics {};
    bool loudness = false;
    bool powerGlow = false;
    bool view = false;   // the analytics view opened or closed: the whole window
    bool controls = false;   // a text, lamp or switch the controls show

    static VeltraneDisplayChanges between (const VeltraneDisplayState& before, const VeltraneDisplayState& after);

    // Anything painted or shown on a control.
    bool any() const noexcept;
};
