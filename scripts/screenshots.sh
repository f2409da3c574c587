#!/usr/bin/env bash
# Screenshots of QV Veltrane at each UI size (50, 75 and 100 %), into a folder:
#   standalone-<percent>.png          the built Standalone's window on a virtual X display
#   editor-<percent>.png              the editor rendered headless while a test programme
#   editor-<percent>-analytics.png    plays through the processor (meters live), and the
#                                     same with the analytics view switched on
#   editor-<percent>-presets.png      the preset list (factory and example user presets),
#   editor-<percent>-save-preset.png  the save field, the themes list and the settings overlay
#   editor-<percent>-themes.png, editor-<percent>-settings.png
#   editor-<percent>-readout.png      a knob held mid-drag, its value readout showing
#
#   scripts/screenshots.sh [output-folder]      (default: <repo>/screenshots)
#
# The build folder is $VELTRANE_BUILD_DIR (default <repo>/build); the Standalone and
# veltrane-editorshot are built there if needed. The UI size reaches the Standalone the way
# a user's choice does: through the plug-in state in the settings file JUCE's Standalone
# reads at start, written by veltrane-editorshot under a throw-away HOME.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${VELTRANE_BUILD_DIR:-$root/build}"
out="$(mkdir -p "${1:-$root/screenshots}" && cd "${1:-$root/screenshots}" && pwd)"

bash "$root/scripts/install-deps.sh" --screenshots

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release
fi
cmake --build "$build" -j"$(nproc)" --target Veltrane_Standalone veltrane-editorshot

standalone="$(find "$build/Veltrane_artefacts" -path '*/Standalone/QV Veltrane' -type f -perm -u+x | head -n 1)"
editorshot="$build/bin/veltrane-editorshot"
if [ -z "$standalone" ] || [ ! -x "$editorshot" ]; then
  echo "screenshots: error: the Standalone or veltrane-editorshot is missing in $build" >&2
  exit 1
fi

work="$(mktemp -d)"
xvfb_pid=""
app_pid=""
cleanup() {
  if [ -n "$app_pid" ]; then kill "$app_pid" 2>/dev/null || true; wait "$app_pid" 2>/dev/null || true; fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

# A free display number, then a virtual screen large enough for the 100 % window.
display=90
while [ -e "/tmp/.X${display}-lock" ] || [ -e "/tmp/.X11-unix/X${display}" ]; do
  display=$((display + 1))
done
Xvfb ":$display" -screen 0 2400x1600x24 -nolisten tcp > "$work/xvfb.log" 2>&1 &
xvfb_pid=$!
export DISPLAY=":$display"
for _ in $(seq 1 50); do
  xdpyinfo > /dev/null 2>&1 && break
  sleep 0.2
done
if ! xdpyinfo > /dev/null 2>&1; then
  echo "screenshots: error: Xvfb did not start (see $work/xvfb.log)" >&2
  cat "$work/xvfb.log" >&2
  exit 1
fi

# The id of the largest top-level window titled "QV Veltrane", or nothing.
find_window() {
  xwininfo -root -children 2>/dev/null \
    | awk '/"QV Veltrane"/ { for (i = 1; i <= NF; ++i) if ($i ~ /^[0-9]+x[0-9]+\+/) { split ($i, g, /[x+]/); print g[1] * g[2], $1 } }' \
    | sort -n | tail -n 1 | cut -d' ' -f2
}

for index in 0 1 2; do
  percent=$(( (index + 2) * 25 ))
  home="$work/home-$index"
  "$editorshot" --standalone-settings "$home/.config/QV Veltrane.settings" --ui-scale "$index"

  HOME="$home" "$standalone" > "$work/standalone-$index.log" 2>&1 &
  app_pid=$!

  window=""
  for _ in $(seq 1 150); do
    window="$(find_window)"
    [ -n "$window" ] && break
    if ! kill -0 "$app_pid" 2>/dev/null; then break; fi
    sleep 0.2
  done
  if [ -z "$window" ]; then
    echo "screenshots: error: no Standalone window at ${percent} % (log follows)" >&2
    cat "$work/standalone-$index.log" >&2
    exit 1
  fi

  sleep 2   # let the editor's first paints and timer ticks land
  xwd -silent -id "$window" | xwdtopnm 2> /dev/null | pnmtopng > "$out/standalone-$percent.png"
  size="$(xwininfo -id "$window" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }')"
  echo "$out/standalone-$percent.png ($size)"

  kill "$app_pid" 2>/dev/null || true
  wait "$app_pid" 2>/dev/null || true
  app_pid=""
done

# The popups; the preset list holds a few example user presets and the save field is shown,
# from a throw-away data folder, so the user's own presets are never read or written.
XDG_DATA_HOME="$work/data" "$editorshot" --example-user-presets --popups "$out"
"$editorshot" --analytics "$out"

# A knob held mid-drag with its value readout (editor-<percent>-readout.png); the analytics
# shots above carry the spectra's and histories' scales.
"$editorshot" --readout "$out"
