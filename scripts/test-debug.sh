#!/usr/bin/env bash
# The Debug pass: the test programs built once more in build-debug/, by clang with JUCE's
# assertions on (each one fails the test that hits it) and with the address and
# undefined-behaviour sanitizers, and a run of their tests. The same tree builds the libFuzzer
# harnesses, and a short run of each is one of its tests. It builds no plug-in bundle,
# benchmark or real-host test; those run in the Release build (scripts/test.sh). Optimised
# lightly (-O1, no debug info) so that the DSP tests keep a sensible pace.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/install-deps.sh" --sanitizers

sanitizers="-fsanitize=address,undefined -fno-sanitize-recover=undefined"
export VELTRANE_BUILD_DIR="${VELTRANE_DEBUG_BUILD_DIR:-$root/build-debug}"
export VELTRANE_BUILD_TYPE=Debug
args=(-DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14
      "-DCMAKE_C_FLAGS_DEBUG='-O1 -fsanitize=fuzzer-no-link $sanitizers'"
      "-DCMAKE_CXX_FLAGS_DEBUG='-O1 -fsanitize=fuzzer-no-link $sanitizers'"
      "-DCMAKE_EXE_LINKER_FLAGS='-fuse-ld=lld $sanitizers'"
      -DVELTRANE_BUILD_PLUGINS=OFF -DVELTRANE_BUILD_BENCHMARKS=OFF -DVELTRANE_BUILD_HOST_TESTS=OFF -DVELTRANE_FUZZ=ON)
export VELTRANE_CMAKE_ARGS="${args[*]}"
# JUCE keeps its singletons to the end of the process; leaks are not what this pass looks for.
export ASAN_OPTIONS="detect_leaks=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export UBSAN_OPTIONS="print_stacktrace=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
# The exhaustive maths slices (every float through each fast function) check the code as the
# Release build compiles it, the code that ships; they run there and are left out here.
exec bash "$root/scripts/test.sh" --exclude-regex '^Slices/FastMathsEveryInput\.' "$@"
