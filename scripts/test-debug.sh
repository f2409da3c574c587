#!/usr/bin/env bash
# A Debug build of the test programs in build-debug/ (JUCE_DEBUG: JUCE's assertions on; each
# one fails the test that hits it) and a run of their tests. It builds no plug-in bundle,
# benchmark or real-host test; those run in the Release build (scripts/test.sh). Optimised
# lightly (-O1, no debug info) so that the DSP tests keep a sensible pace.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export VELTRANE_BUILD_DIR="${VELTRANE_DEBUG_BUILD_DIR:-$root/build-debug}"
export VELTRANE_BUILD_TYPE=Debug
export VELTRANE_CMAKE_ARGS="-DCMAKE_CXX_FLAGS_DEBUG=-O1 -DVELTRANE_BUILD_PLUGINS=OFF -DVELTRANE_BUILD_BENCHMARKS=OFF -DVELTRANE_BUILD_HOST_TESTS=OFF -DVELTRANE_FUZZ=OFF"
# The exhaustive maths slices (every float through each fast function) check the code as the
# Release build compiles it, the code that ships; they run there and are left out here.
exec bash "$root/scripts/test.sh" --exclude-regex '^Slices/FastMathsEveryInput\.' "$@"
