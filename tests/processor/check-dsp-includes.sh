#!/usr/bin/env bash
# The DSP library sees only itself and juce_dsp with its dependencies: compiles small files
# with the DSP's own include folders, definitions and options. A DSP header and juce_dsp must
# compile; every GUI, processor, parameter or editor include must fail as not found.
# usage: check-dsp-includes.sh COMPILE_COMMANDS_JSON DSP_SOURCE
set -euo pipefail
commands="$1"
source_file="$2"

# The DSP source's own command; the compiler reads standard input.
source "$(dirname "${BASH_SOURCE[0]}")/../support/compile-command.sh"
compile_command "$commands" "$source_file"

compile() { printf '%s\n' "$1" | "${args[@]}" 2>&1; }

failures=0
out="$(compile '#include "processor/dsp/chain/VeltraneInputStage.h"
#include "processor/dsp/metering/VeltraneLoudnessMeter.h"
#include <juce_dsp/juce_dsp.h>')" || { echo "FAIL: the DSP's own headers do not compile with its settings:"; echo "$out"; exit 1; }
echo "ok: DSP headers and juce_dsp compile"

for include in '<juce_gui_basics/juce_gui_basics.h>' '<juce_graphics/juce_graphics.h>' \
               '<juce_audio_processors/juce_audio_processors.h>' '<juce_audio_devices/juce_audio_devices.h>' \
               '"processor/VeltraneAudioProcessor.h"' '"processor/parameters/VeltraneParameterIds.h"' \
               '"editor/shell/VeltraneEditorLayout.h"' '"lookandfeel/VeltraneLookAndFeel.h"'; do
  name="${include:1:${#include}-2}"
  if out="$(compile "#include $include")"; then
    echo "FAIL: the DSP can include $include"; failures=$((failures + 1))
  elif ! grep -qF -e "$name: No such file or directory" -e "'$name' file not found" <<<"$out"; then
    echo "FAIL: including $include failed for another reason:"; echo "$out" | head -5; failures=$((failures + 1))
  else
    echo "ok: $include is out of reach"
  fi
done
[ "$failures" -eq 0 ]
