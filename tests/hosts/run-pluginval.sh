#!/usr/bin/env bash
# Validates a built plug-in with pluginval at strictness 10, editor tests included (Xvfb).
# Passes only when pluginval reports no failure at all.
# usage: run-pluginval.sh PLUGINVAL vst3 BINARY     (<bundle>/Contents/<arch>/<name>.so)
#        run-pluginval.sh PLUGINVAL lv2 BUNDLE URI
set -euo pipefail
pluginval="$1"
format="$2"
bundle="$3"

work="$(mktemp -d "${TMPDIR:-/tmp}/pluginval-$format-$$-$RANDOM-XXXXXX")"
trap 'rm -rf "$work"' EXIT
# JUCE's LV2 hosting searches ~/.lv2 (not LV2_PATH); a private home also keeps pluginval's
# settings file out of the user's.
export HOME="$work"

case "$format" in
  vst3) target="$(dirname "$(dirname "$(dirname "$bundle")")")" ;;
  lv2)
    mkdir -p "$HOME/.lv2"
    ln -s "$bundle" "$HOME/.lv2/"
    target="$4" ;;
  *) echo "unknown format $format"; exit 2 ;;
esac

log="$work/pluginval.log"
status=0
# xvfb-run -a starts looking at display 99 by default; parallel tests that do the same can
# race for one display, so each run starts its search somewhere else.
xvfb-run -a -n $((100 + RANDOM % 800)) "$pluginval" --strictness-level 10 --timeout-ms 300000 --validate "$target" >"$log" 2>&1 || status=$?

# The summary: the tests that ran, the first failures, then pluginval's last words.
grep -E "^Starting tests in" "$log" || true
grep -E "^!!! Test|\*\*\* FAILED" "$log" | head -n 20 || true
tail -n 3 "$log"
failures=$(grep -ciE "^!!! Test .* failed|\*\*\* FAILED" "$log" || true)
echo "pluginval $format: exit $status, $failures failures, $(grep -c '^Starting tests in' "$log" || true) tests run"
[ "$status" -eq 0 ] && [ "$failures" -eq 0 ]
