#!/usr/bin/env bash
# The LV2 checks give the same result whatever else is installed: runs the description check,
# the lilv tools check and the lilv host tests as the system is, then again with two foreign
# bundles added to the system LV2 folder (/usr/lib/lv2), and compares. The foreign bundles are
# laid over that folder in a private mount namespace, so nothing outside this script sees them:
# one describes a plug-in full of schema errors, the other claims this plug-in's URI under
# another name.
# usage: check-foreign-lv2.sh BUNDLE_DIR URI LV2_HOST_TESTS
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
bundle="$1"
uri="$2"
host_tests="$3"
system_lv2=/usr/lib/lv2

run_checks() {
  local status=0
  bash "$here/check-lv2-description.sh" "$bundle" "$uri" || status=$?
  echo "description check: exit $status"
  status=0
  bash "$here/check-lilv.sh" "$bundle" "$uri" || status=$?
  echo "lilv tools check: exit $status"
  status=0
  "$host_tests" --gtest_brief=1 > /dev/null 2>&1 || status=$?
  echo "lilv host tests: exit $status"
}

if [ "${VELTRANE_FOREIGN_LAYER:-}" != "" ]; then
  # Inside the namespace: lay the foreign bundles over the system folder.
  mount -t overlay overlay -o "lowerdir=$VELTRANE_FOREIGN_LAYER:$system_lv2" "$system_lv2"
  [ -f "$system_lv2/zz-foreign-errors.lv2/manifest.ttl" ] || { echo "FAIL: the foreign bundle is not in $system_lv2"; exit 1; }
  # The fixture must matter: validating the whole folder, as the description check once did,
  # finds more errors with it than without.
  mapfile -t all < <(find "$system_lv2" -name '*.ttl' | sort)
  sord_validate "${all[@]}" "$bundle"/*.ttl 2>&1 | grep '^Found' | tail -1 | sed 's/^/whole folder: /' || true
  run_checks
  exit 0
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
layer="$work/layer"
mkdir -p "$layer/zz-foreign-errors.lv2" "$layer/zz-foreign-impostor.lv2"

cat > "$layer/zz-foreign-errors.lv2/manifest.ttl" <<'EOF'
@prefix lv2: <http://lv2plug.in/ns/lv2core#> .
@prefix rdfs: <http://www.w3.org/2000/01/rdf-schema#> .
<urn:example:foreign-errors> a lv2:Plugin ; lv2:binary <missing.so> ; rdfs:seeAlso <plugin.ttl> .
EOF
cat > "$layer/zz-foreign-errors.lv2/plugin.ttl" <<'EOF'
@prefix lv2: <http://lv2plug.in/ns/lv2core#> .
@prefix doap: <http://usefulinc.com/ns/doap#> .
@prefix ex: <urn:example:undefined#> .
<urn:example:foreign-errors> a lv2:Plugin ;
    doap:name 42 ;
    ex:undefinedProperty "x" ;
    lv2:port [ a lv2:InputPort , lv2:ControlPort ; lv2:index "zero" ; lv2:symbol 7 ; lv2:name "in" ;
               lv2:default "loud" ; lv2:portProperty ex:nothing ] .
EOF
cat > "$layer/zz-foreign-impostor.lv2/manifest.ttl" <<EOF
@prefix lv2: <http://lv2plug.in/ns/lv2core#> .
@prefix doap: <http://usefulinc.com/ns/doap#> .
<$uri> a lv2:Plugin ; lv2:binary <impostor.so> ; doap:name "Impostor" .
EOF

run_checks > "$work/plain.txt"

if [ "$(id -u)" -eq 0 ]; then
  namespace=(unshare --mount --propagation private)
else
  namespace=(unshare --map-root-user --mount --propagation private)
fi
VELTRANE_FOREIGN_LAYER="$layer" "${namespace[@]}" bash "${BASH_SOURCE[0]}" "$@" > "$work/foreign.txt" \
  || { echo "FAIL: could not run the checks with a foreign bundle:"; cat "$work/foreign.txt"; exit 1; }

echo "--- as installed"; cat "$work/plain.txt"
echo "--- with the foreign bundles"; cat "$work/foreign.txt"

whole_plain="$(mapfile -t all < <(find "$system_lv2" -name '*.ttl' | sort); sord_validate "${all[@]}" "$bundle"/*.ttl 2>&1 | grep '^Found' | tail -1 || true)"
whole_foreign="$(sed -n 's/^whole folder: //p' "$work/foreign.txt")"
[ "$whole_plain" != "$whole_foreign" ] || { echo "FAIL: the foreign bundles changed nothing a whole-folder check sees ($whole_plain)"; exit 1; }

grep -q "description check: exit 0" "$work/plain.txt" || { echo "FAIL: the description check fails as installed"; exit 1; }
if ! diff <(grep -v '^whole folder: ' "$work/foreign.txt") "$work/plain.txt"; then
  echo "FAIL: a foreign bundle in $system_lv2 changed the result"
  exit 1
fi
echo "a foreign bundle in $system_lv2 changes no result"
