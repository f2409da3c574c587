#!/usr/bin/env bash
# Installs what is missing, configures and builds everything (plug-ins, tools, tests,
# benchmarks) into build/. Safe to run again; only changed files are rebuilt.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${VELTRANE_BUILD_DIR:-$root/build}"

bash "$root/scripts/install-deps.sh"

jobs="${VELTRANE_JOBS:-$(nproc)}"
# VELTRANE_BUILD_TYPE and VELTRANE_CMAKE_ARGS shape another tree (scripts/test-debug.sh).
if [ ! -f "$build/CMakeCache.txt" ]; then
  # VELTRANE_CMAKE_ARGS is shell words (quoted where a value holds spaces).
  eval "cmake -S \"\$root\" -B \"\$build\" -G Ninja -DCMAKE_BUILD_TYPE=\"\${VELTRANE_BUILD_TYPE:-Release}\" ${VELTRANE_CMAKE_ARGS:-}"
fi
cmake --build "$build" --parallel "$jobs" "$@"
