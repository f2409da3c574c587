#!/usr/bin/env bash
# Builds everything if needed and runs every test through CTest.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${VELTRANE_BUILD_DIR:-$root/build}"

bash "$root/scripts/build.sh"
jobs="${VELTRANE_JOBS:-$(nproc)}"
ctest --test-dir "$build" --output-on-failure --parallel "$jobs" "$@"
