#!/usr/bin/env bash
# The main job: builds QV Veltrane if needed and renders the built-in demo signal
# through it with veltrane-render. Extra arguments go to veltrane-render.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${VELTRANE_BUILD_DIR:-$root/build}"

bash "$root/scripts/build.sh"
if [ $# -eq 0 ]; then
  set -- -o "$root/veltrane-demo.wav"
fi
"$build/bin/veltrane-render" "$@"
