# Sourced by scripts that run QV Veltrane's window on a virtual X display (editor-cpu.sh,
# screenshots.sh). After sourcing:
#   build_window_tools         builds the Standalone and veltrane-editorshot in $build if needed
#                              and sets $standalone and $editorshot
#   start_xvfb                 starts Xvfb on a free display, large enough for the 100 % window,
#                              and exports DISPLAY; $xvfb_pid is its process
#   start_standalone INDEX     starts the Standalone at UI scale INDEX (0..2) under a throw-away
#                              HOME; $app_pid is its process, its log is $work/standalone-INDEX.log
#   find_window                the id of the largest top-level window titled "QV Veltrane", or nothing
#   wait_for_window            waits until the running $app_pid shows that window (1, with the
#                              reason on stderr, when it does not)
#   stop_app                   ends $app_pid
# $work is a temporary folder, removed with Xvfb and the app when the script exits.
# Expects $root (the repository) and $build (the build folder) to be set.

script_name="$(basename "$0" .sh)"
work="$(mktemp -d)"
xvfb_pid=""
app_pid=""

cleanup() {
  if [ -n "$app_pid" ]; then kill "$app_pid" 2>/dev/null || true; wait "$app_pid" 2>/dev/null || true; fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

build_window_tools() {
  if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release
  fi
  cmake --build "$build" -j"${VELTRANE_JOBS:-$(nproc)}" --target Veltrane_Standalone veltrane-editorshot

  standalone="$(find "$build/Veltrane_artefacts" -path '*/Standalone/QV Veltrane' -type f -perm -u+x | head -n 1)"
  editorshot="$build/bin/veltrane-editorshot"
  if [ -z "$standalone" ] || [ ! -x "$editorshot" ]; then
    echo "$script_name: error: the Standalone or veltrane-editorshot is missing in $build" >&2
    exit 1
  fi
}

start_xvfb() {
  local display=90
  while [ -e "/tmp/.X${display}-lock" ] || [ -e "/tmp/.X11-unix/X${display}" ]; do
    display=$((display + 1))
  done
  Xvfb ":$display" -screen 0 2400x1600x24 -nolisten tcp > "$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  export DISPLAY=":$display"
  for _ in $(seq 1 50); do
    xdpyinfo > /dev/null 2>&1 && return 0
    sleep 0.2
  done
  echo "$script_name: error: Xvfb did not start (log follows)" >&2
  cat "$work/xvfb.log" >&2
  exit 1
}

# The UI size reaches the Standalone the way a user's choice does: through the plug-in state in
# the settings file JUCE's Standalone reads at start, written by veltrane-editorshot.
start_standalone() {
  local index="$1" home="$work/home-$1"
  "$editorshot" --standalone-settings "$home/.config/QV Veltrane.settings" --ui-scale "$index"
  HOME="$home" "$standalone" > "$work/standalone-$index.log" 2>&1 &
  app_pid=$!
}

find_window() {
  xwininfo -root -children 2>/dev/null \
    | awk '/"QV Veltrane"/ { for (i = 1; i <= NF; ++i) if ($i ~ /^[0-9]+x[0-9]+\+/) { split ($i, g, /[x+]/); print g[1] * g[2], $1 } }' \
    | sort -n | tail -n 1 | cut -d' ' -f2
}

wait_for_window() {
  local status=0
  for _ in $(seq 1 150); do
    [ -n "$(find_window)" ] && return 0
    if ! kill -0 "$app_pid" 2>/dev/null; then
      wait "$app_pid" || status=$?
      echo "$script_name: the app ended (status $status) before showing its window" >&2
      app_pid=""
      return 1
    fi
    sleep 0.2
  done
  echo "$script_name: no window after 30 s" >&2
  return 1
}

stop_app() {
  kill "$app_pid" 2>/dev/null || true
  wait "$app_pid" 2>/dev/null || true
  app_pid=""
}
