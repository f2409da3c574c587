#!/usr/bin/env bash
# The Debug pass: the test programs built once more in build-debug/, by clang with JUCE's
# assertions on (each one fails the test that hits it), and a run of their tests. One of them
# builds the libFuzzer harnesses with the address and undefined-behaviour sanitizers in a tree
# of their own and runs each briefly (scripts/fuzz.sh). It builds no benchmark or real-host
# test; those run in the Release build (scripts/test.sh). Optimised lightly (-O1, no debug
# info) so that the DSP tests keep a sensible pace.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/install-deps.sh" --sanitizers

export VELTRANE_BUILD_DIR="${VELTRANE_DEBUG_BUILD_DIR:-$root/build-debug}"
export VELTRANE_BUILD_TYPE=Debug
args=(-DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14
      -DCMAKE_C_FLAGS_DEBUG=-O1 -DCMAKE_CXX_FLAGS_DEBUG=-O1
      -DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=lld -DCMAKE_SHARED_LINKER_FLAGS=-fuse-ld=lld
      -DCMAKE_MODULE_LINKER_FLAGS=-fuse-ld=lld
      -DVELTRANE_BUILD_PLUGINS=OFF -DVELTRANE_BUILD_BENCHMARKS=OFF -DVELTRANE_BUILD_HOST_TESTS=OFF
      -DVELTRANE_FUZZ_SMOKE=ON)
export VELTRANE_CMAKE_ARGS="${args[*]}"
# The exhaustive maths slices (every float through each fast function) check the code as the
# Release build compiles it, the code that ships; they run there and are left out here.
exec bash "$root/scripts/test.sh" --exclude-regex '^Slices/FastMathsEveryInput\.' "$@"
