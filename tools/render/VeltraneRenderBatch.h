#pragma once

#include "VeltraneRenderOptions.h"

#include <iosfwd>

// Renders every input of a batch, several at once (each file its own processor), with one
// progress line per file on err and a summary table (or a JSON array) on out. One file's
// failure does not stop the others. Returns 0 when all succeeded, else 1.
int runVeltraneBatch (const VeltraneRenderOptions& options, std::ostream& out, std::ostream& err);
