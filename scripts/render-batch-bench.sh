#!/usr/bin/env bash
# Wall time of a veltrane-render batch: 32 one-minute stereo files (48 kHz, 24-bit WAV),
# rendered on one core (--jobs 1) and then on every core. Run by hand after a build:
#   scripts/render-batch-bench.sh [FILES] [SECONDS]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
render="${VELTRANE_RENDER:-$root/build/bin/veltrane-render}"
files="${1:-32}"
seconds="${2:-60}"

work="$(mktemp -d "${TMPDIR:-/tmp}/veltrane-batch-bench.XXXXXX")"
trap 'rm -rf "$work"' EXIT

"$render" --demo-seconds "$seconds" --bits 24 -o "$work/demo.wav" > /dev/null
inputs=()
for i in $(seq -w 1 "$files"); do
  cp "$work/demo.wav" "$work/take$i.wav"
  inputs+=("$work/take$i.wav")
done
rm "$work/demo.wav"

settings=(--preset "Vocal Lead" --set inputDrive=30 --set compressorAAutoMakeup=on)

run() {
  local label="$1"; shift
  rm -rf "$work/out"
  local start end
  start=$(date +%s.%N)
  "$render" "${inputs[@]}" --output-dir "$work/out" "${settings[@]}" "$@" > "$work/summary-$label.txt" 2> /dev/null
  end=$(date +%s.%N)
  awk -v a="$start" -v b="$end" 'BEGIN { printf "%.2f", b - a }'
}

one=$(run one --jobs 1)
all=$(run all)
cores=$(nproc)
awk -v n="$files" -v s="$seconds" -v one="$one" -v all="$all" -v cores="$cores" 'BEGIN {
  printf "render batch: %d files x %d s stereo 48 kHz\n", n, s
  printf "  one core (--jobs 1): %8.2f s wall, %6.1fx real time\n", one, n * s / one
  printf "  %d cores (default):   %8.2f s wall, %6.1fx real time, %.2fx faster\n", cores, all, n * s / all, one / all
}'
tail -n 1 "$work/summary-all.txt"
