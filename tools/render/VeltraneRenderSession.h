#pragma once

#include "VeltraneRenderOptions.h"

#include <iosfwd>

// Runs the processor over the input (or the demo signal) and writes the output file.
// Returns the process exit code; errors are one line on err.
int runVeltraneRender (const VeltraneRenderOptions& options, std::ostream& out, std::ostream& err);
