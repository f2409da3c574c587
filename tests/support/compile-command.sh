# Sourced by the layer checks: `compile_command JSON SOURCE` sets `args` to SOURCE's compile
# command from JSON without its output and input, reading C++ from standard input instead, and
# moves into the folder the command runs in.
compile_command() {
  local commands="$1" source_file="$2" line word skip=0
  line="$(grep -F -- "-c $source_file\"" "$commands" | head -1)"
  [ -n "$line" ] || { echo "FAIL: no compile command for $source_file in $commands"; exit 1; }
  # The JSON string's escapes undone (\\ and \"): the shell command line CMake wrote.
  line="$(sed -E 's/^ *"command": "//; s/",? *$//; s/\\\\/\x01/g; s/\\"/"/g; s/\x01/\\/g' <<<"$line")"
  eval "command_words=($line)"
  args=()
  for word in "${command_words[@]}"; do
    if [ $skip -eq 1 ]; then skip=0; continue; fi
    case "$word" in
      -o|-c) skip=1 ;;
      *) args+=("$word") ;;
    esac
  done
  args+=(-fsyntax-only -x c++ -)
  cd "$(dirname "$commands")"
}
