#!/usr/bin/env bash
# Validates the LV2 bundle's description against the LV2 schemas (lv2-dev) with sord_validate.
# Fails on any error that the project's own settings cause. The errors JUCE 7.0.5's Turtle
# generator causes are counted and shown but do not fail; each kind is named below, matched by
# message and property, so that a new kind of error fails.
# usage: check-lv2-description.sh BUNDLE_DIR URI
set -euo pipefail
bundle="$1"
uri="$2"

# The schemas are the files of the lv2-dev package, named one by one: the system LV2 folder
# also holds whatever other plug-ins are installed, and their errors are not ours.
mapfile -t schemas < <(dpkg-query -L lv2-dev | grep '\.ttl$' | sort)
[ ${#schemas[@]} -gt 0 ] || { echo "FAIL: no LV2 schemas from the package lv2-dev"; exit 1; }

report="$(sord_validate "${schemas[@]}" "$bundle"/*.ttl 2>&1 || true)"
grep -q "^Found [0-9]* errors" <<<"$report" || { echo "FAIL: sord_validate gave no summary:"; echo "$report"; exit 1; }

# One line per error: message | subject | property | object.
errors="$(awk '
  function flush() { if (msg != "") print msg " | " f[1] " | " f[2] " | " f[3]; msg = ""; n = 0 }
  /^error: / { flush(); msg = substr($0, 8); next }
  /^Found / { flush(); next }
  msg != "" && NF > 0 { f[++n] = $1 }
  END { flush() }' <<<"$report")"

ns_core="http://lv2plug.in/ns/lv2core#"
generator_kinds=(
  # lv2:portProperty lv2:enumeration / lv2:toggled on patch parameters (defined for ports only)
  "Subject not in domain <${ns_core}Port> | * | ${ns_core}portProperty | *"
  # doap:maintainer and doap:release on the plug-in, which the generator does not type doap:Project
  "Subject not in domain <http://usefulinc.com/ns/doap#Project> | ${uri} | http://usefulinc.com/ns/doap#* | *"
  # the UI lists the feature ui:noUserResize as extension data ...
  "Object not in range <${ns_core}ExtensionData> | ${uri}:UI | ${ns_core}extensionData | *"
  # ... and the extension data opts:interface as an optional feature
  "Object not in range <${ns_core}Feature> | ${uri}:UI | ${ns_core}optionalFeature | *"
  # the program preset stores its index under a property it never declares
  "Use of undefined property | * | ${uri}:Program | *"
  "Property <${uri}:Program> has no label | * | ${uri}:Program | *"
)

ours=0
generator=0
while IFS= read -r line; do
  [ -n "$line" ] || continue
  known=0
  for kind in "${generator_kinds[@]}"; do
    # shellcheck disable=SC2053
    if [[ "$line" == $kind ]]; then known=1; break; fi
  done
  if [ $known -eq 1 ]; then
    generator=$((generator + 1))
  else
    ours=$((ours + 1))
    echo "ERROR (not JUCE's generator): $line"
  fi
done <<<"$errors"

echo "JUCE's generator: $generator errors, by kind:"
sed -E 's/ \| [^|]* \| ([^|]*) \| .*/ (\1)/' <<<"$errors" | sort | uniq -c
echo "$(grep '^Found' <<<"$report" | tail -1); $ours from our own settings"
[ "$ours" -eq 0 ]
