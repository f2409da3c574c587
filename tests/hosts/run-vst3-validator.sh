#!/usr/bin/env bash
# Runs Steinberg's VST3 validator with its extensive tests (-e) on a built VST3. Passes only
# when the validator reports no failed test (it exits 255 on any).
# usage: run-vst3-validator.sh VALIDATOR BINARY     (<bundle>/Contents/<arch>/<name>.so)
set -euo pipefail
validator="$1"
bundle="$(dirname "$(dirname "$(dirname "$2")")")"

log="$(mktemp "${TMPDIR:-/tmp}/vst3-validator-$$-XXXXXX.log")"
trap 'rm -f "$log"' EXIT
status=0
"$validator" -e "$bundle" >"$log" 2>&1 || status=$?

# The failures (with the test that reported each) and the validator's summary line.
grep -E "ERROR|\[Failed\]" "$log" | head -n 20 || true
result="$(grep -E "^Result: [0-9]+ tests passed, [0-9]+ tests failed" "$log" | tail -n 1 || true)"
echo "${result:-no result line}; exit $status"
[ "$status" -eq 0 ] && [[ "$result" =~ ", 0 tests failed" ]]
