#!/usr/bin/env bash
# The first run: installs what is missing, builds veltrane-render alone (the plug-ins, tests
# and benchmarks are built by scripts/build.sh and scripts/test.sh) and renders the built-in
# demo signal through a factory preset driven so that the shaper and both compressors work.
# With arguments, they go to veltrane-render instead.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${VELTRANE_BUILD_DIR:-$root/build}"

bash "$root/scripts/build.sh" --target veltrane-render
if [ $# -eq 0 ]; then
  # "Vo Don Gravita": the shaper at 50 % drive and both compressors; 6 dB more into it and
  # compressor B's threshold at -10 dB so that both reduce the demo, 3 dB less out.
  set -- --preset "Vo Don Gravita" --set inputGain=6dB --set compressorBThreshold=-10dB \
         --set outputGain=-3dB -o "$root/veltrane-demo.wav"
  echo "run-demo: rendering the demo signal through the factory preset \"Vo Don Gravita\" (input +6 dB," \
       "compressor B threshold -10 dB, output -3 dB)"
fi
"$build/bin/veltrane-render" "$@"
echo "run-demo: the plug-ins (VST3, LV2, CLAP, Standalone): ./scripts/build.sh, then see \"Where the built plug-ins land\" in README.md"
