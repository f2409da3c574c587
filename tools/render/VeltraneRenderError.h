#pragma once

#include <juce_core/juce_core.h>

// A render that cannot go on; the message names the cause and becomes the one error line.
struct VeltraneRenderError
{
    juce::String message;
};
