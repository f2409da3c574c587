#!/usr/bin/env bash
# Kills the installer with SIGKILL, over and over: just before each of its calls that creates,
# renames or removes an entry (through strace), then at random moments of its run. After each
# kill every plug-in's place must hold a whole bundle, the earlier one or the new one, file
# for file; the next run must then install everything and leave no hidden staging copy.
# Synthetic bundles stand in for the plug-ins (a dozen files each).
#   tests/installer/kill-loop.sh INSTALLER [TRIALS]
set -euo pipefail
installer="$1"
trials="${2:-40}"
bundle_id="${VELTRANE_BUNDLE_ID:-com.qvaudio.veltrane}"

work="$(mktemp -d "${TMPDIR:-/tmp}/veltrane-kill-loop-XXXXXX")"
trap 'rm -rf "$work"' EXIT
places=(".vst3/QV Veltrane.vst3" ".lv2/QV Veltrane.lv2" ".clap/QV Veltrane.clap")

make_bundle() {
  local dir="$1" marker="$2"
  mkdir -p "$dir/Contents/Resources"
  printf '<?xml version="1.0" encoding="UTF-8"?>\n<plist version="1.0"><dict><key>CFBundleIdentifier</key><string>%s</string></dict></plist>\n' \
    "$bundle_id" > "$dir/Contents/Info.plist"
  echo "$marker" > "$dir/marker"
  for i in $(seq 1 12); do head -c 65536 /dev/urandom > "$dir/Contents/Resources/part-$i"; done
}

mkdir -p "$work/package/InstallPayload"
cp "$installer" "$work/package/VELTRANEInstaller"
for place in "${places[@]}"; do
  make_bundle "$work/package/InstallPayload/${place#*/}" new
  make_bundle "$work/old-home/$place" old
done

reset_home() {
  rm -rf "$work/home" "$work/data"
  cp -a "$work/old-home" "$work/home"
}

installer_command=(env -i PATH=/usr/bin:/bin HOME="$work/home" XDG_DATA_HOME="$work/data"
                   "$work/package/VELTRANEInstaller" --yes)

# Every file below home with its checksum, one line each, sorted.
listing() {
  (cd "$work/home" && find . -type f -exec cksum {} + | sort)
}

# The lines of a listing that lie in one place, with the place's name cut off.
within() {
  local line out="" prefix="./$2/"
  while IFS= read -r line; do
    [[ "$line" == *" $prefix"* ]] && out+="${line/" $prefix"/ }"$'\n'
  done <<< "$1"
  printf '%s' "$out"
}

# Microseconds from bash's own clock; waits by read's time-out on a descriptor that never
# has data, not by sleep, whose own start would take longer than the waits.
exec {never}<> <(:)
wait_us() { local t; printf -v t '%d.%06d' $(($1 / 1000000)) $(($1 % 1000000)); read -r -t "$t" -u "$never" || true; }

reset_home
old_listing="$(listing)"
start=${EPOCHREALTIME/./}
"${installer_command[@]}" </dev/null >/dev/null 2>&1
span=$(( 10#${EPOCHREALTIME/./} - 10#$start ))   # the kills fall within one run
new_listing="$(listing)"
declare -A old_of new_of
for place in "${places[@]}"; do
  old_of[$place]="$(within "$old_listing" "$place")"
  new_of[$place]="$(within "$new_listing" "$place")"
  [ -n "${new_of[$place]}" ] && [ "${new_of[$place]}" != "${old_of[$place]}" ] \
    || { echo "kill-loop: a clean run did not install ~/$place"; exit 1; }
done

# Kills at fixed points: strace kills the run on entering a call that creates, renames or
# removes an entry, for each such call of a clean run (where strace may trace). Its count of
# calls is per system call, so each is named with its own number: "rename 3".
points=()
if command -v strace >/dev/null && strace -o /dev/null true 2>/dev/null; then
  reset_home
  strace -f -o "$work/calls" -e trace=rename,renameat,renameat2,mkdir,mkdirat,unlink,unlinkat,rmdir \
    "${installer_command[@]}" </dev/null >/dev/null 2>&1
  declare -A seen_calls
  while read -r _ call _; do
    name="${call%%(*}"
    [ "$name" = "$call" ] && continue
    seen_calls[$name]=$(( ${seen_calls[$name]:-0} + 1 ))
    points+=("$name ${seen_calls[$name]}")
  done < "$work/calls"
else
  echo "kill-loop: no strace here, kills at fixed points skipped"
fi
swept=${#points[@]}

all_old=0; all_new=0; mixed=0; faults=0
for trial in $(seq 1 $((swept + trials))); do
  reset_home
  if [ "$trial" -le "$swept" ]; then
    delay="${points[$((trial - 1))]}"
    # In a subshell of its own, so that no "Killed" notice is printed.
    ( strace -f -o /dev/null -e trace="${delay% *}" -e inject="${delay% *}":signal=KILL:when="${delay#* }" \
        "${installer_command[@]}" </dev/null >/dev/null || true ) 2>/dev/null
  else
    delay=$(( (RANDOM * 32768 + RANDOM) % (span + 1) ))
    "${installer_command[@]}" </dev/null >/dev/null 2>&1 &
    pid=$!   # env execs the installer: this is the installer itself
    wait_us "$delay"
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    delay="$delay us"
  fi

  now="$(listing)"; seen=""
  for place in "${places[@]}"; do
    content="$(within "$now" "$place")"
    if [ "$content" = "${old_of[$place]}" ]; then seen+=" old"
    elif [ "$content" = "${new_of[$place]}" ]; then seen+=" new"
    else
      echo "kill-loop: trial $trial, killed at $delay: no whole bundle at ~/$place"
      faults=$((faults + 1))
    fi
  done
  case "$seen" in
    " old old old") all_old=$((all_old + 1)) ;;
    " new new new") all_new=$((all_new + 1)) ;;
    *) mixed=$((mixed + 1)) ;;
  esac

  # The next run completes what the killed one began.
  "${installer_command[@]}" </dev/null >/dev/null 2>&1 || { echo "kill-loop: trial $trial: the next run failed"; faults=$((faults + 1)); }
  now="$(listing)"
  for place in "${places[@]}"; do
    [ "$(within "$now" "$place")" = "${new_of[$place]}" ] \
      || { echo "kill-loop: trial $trial: the next run left ~/$place not new"; faults=$((faults + 1)); }
    [[ "$now" != *" ./${place%%/*}/."* ]] \
      || { echo "kill-loop: trial $trial: a hidden leftover in ~/${place%%/*}"; faults=$((faults + 1)); }
  done
done

echo "kill-loop: $swept kills at each call that changes an entry and $trials at random moments of a $span us run:" \
     "all old $all_old, all new $all_new, some of each $mixed, faults $faults"
[ "$faults" -eq 0 ]
