#!/usr/bin/env bash
# The editor's header reaches no processor or DSP header, so that a change there recompiles only
# the editor files that use the processor: compiles the header alone with the editor's own
# command and lists every header it pulls in.
# usage: check-editor-header.sh COMPILE_COMMANDS_JSON EDITOR_SOURCE
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../support/compile-command.sh"
compile_command "$1" "$2"

included="$(printf '#include "editor/shell/VeltraneAudioProcessorEditor.h"\n' | "${args[@]}" -H 2>&1)" \
  || { echo "FAIL: the editor's header does not compile alone:"; echo "$included" | head -5; exit 1; }
grep -q 'plugin/editor/shell/VeltraneAudioProcessorEditor.h' <<<"$included" \
  || { echo "FAIL: the header list does not show the editor's header"; exit 1; }
reached="$(grep -E '^\.+ .*/plugin/processor/' <<<"$included" || true)"
if [ -n "$reached" ]; then
  echo "FAIL: the editor's header reaches processor headers:"; echo "$reached"; exit 1
fi
echo "ok: the editor's header includes $(grep -cE '^\.+ .*/plugin/' <<<"$included") project header(s), none of the processor's"
