#pragma once

#include "processor/parameters/VeltraneParameterTable.h"

#include <juce_core/juce_core.h>

#include <iosfwd>

// --list-parameters: every parameter of the table with its range, unit, default and choices.
void printVeltraneParameterList (std::ostream& out);

// A number range as the listing and the errors show it: "-96 .. 12", "0 .. 100".
juce::String veltraneRangeText (const VeltraneParameterTable::Row& row);
