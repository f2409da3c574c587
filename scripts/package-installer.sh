#!/usr/bin/env bash
# Builds the plug-ins and the installer, then lays out the distributable installer folder
# (the installer beside its InstallPayload; a .tar.gz of it on Linux, the .app on macOS).
# Usage: scripts/package-installer.sh [build-dir]     (default: <repo>/build)
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build}"
jobs="$(nproc 2>/dev/null || sysctl -n hw.ncpu 2>/dev/null || echo 2)"

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release
fi
cmake --build "$build" --target package-installer -j "$jobs"

for folder in "$build"/package/VELTRANEInstaller-*/; do
  echo "package-installer: ${folder%/}"
done
