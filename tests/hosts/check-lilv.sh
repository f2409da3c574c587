#!/usr/bin/env bash
# Checks that lilv lists and describes the built LV2 bundle.
# usage: check-lilv.sh BUNDLE_DIR URI
set -euo pipefail
bundle="$1"
uri="$2"
export LV2_PATH="$(dirname "$bundle")"

fail() { echo "FAIL: $*"; exit 1; }

listed="$(lv2ls)"
grep -qxF "$uri" <<<"$listed" || fail "lv2ls does not list $uri (got: $listed)"

info="$(lv2info "$uri" 2>&1)" || fail "lv2info failed: $info"
grep -q "Name: *QV Veltrane" <<<"$info" || fail "lv2info shows no name 'QV Veltrane'"
grep -q "Has latency: *yes" <<<"$info" || fail "lv2info reports no latency port"
grep -qi "audio_in_1\|AudioPort" <<<"$info" || fail "lv2info lists no audio ports"
grep -q "Author Email: *mailto:" <<<"$info" || fail "lv2info shows no mailto: author e-mail"
echo "lv2ls and lv2info see $uri"
