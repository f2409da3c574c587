#include "editor/popups/VeltraneSelectorLists.h"

#include "editor/shell/VeltraneEditorTexts.h"

#include <cmath>

namespace VeltraneSelectorLists
{
juce::StringArray seriesThemeNames()
{
    return { "The Mardell", "Blue Inspired", "Fancy Polish", "Smooth Black", "Royal Green", "True Vintage" };
}

juce::StringArray driveCharacterNames()
{
    juce::StringArray names;
    for (int i = 0; i < 4; ++i)
        names.add (VeltraneEditorTexts::driveCharacterName (i));
    return names;
}

juce::StringArray autoGainTargetNames()
{
    juce::StringArray names;
    for (const auto target : autoGainTargetsDb)
        names.add (VeltraneEditorTexts::autoGainTargetText (target));
    return names;
}

int nearestAutoGainTargetIndex (float targetDb) noexcept
{
    // Starting from -18 and replacing only on a strictly smaller distance gives -18 every tie it is in.
    int nearest = defaultAutoGainTargetIndex;
    for (int i = 0; i < (int) autoGainTargetsDb.size(); ++i)
        if (std::abs (autoGainTargetsDb[(size_t) i] - targetDb) < std::abs (autoGainTargetsDb[(size_t) nearest] - targetDb))
            nearest = i;
    return nearest;
}
} // namespace VeltraneSelectorLists
