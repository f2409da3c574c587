#!/usr/bin/env bash
# Builds the libFuzzer harnesses with clang (address and undefined-behaviour sanitizers)
# into build-fuzz and runs each for the given number of seconds (default 600) on a copy
# of its seed corpus. Any crash input is kept in build-fuzz/crashes and fails the run.
#   scripts/fuzz.sh [seconds] [state|preset|recognition ...]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-600}"
shift || true
harnesses=("$@")
[ ${#harnesses[@]} -gt 0 ] || harnesses=(state preset recognition)
build="${VELTRANE_FUZZ_DIR:-$root/build-fuzz}"
jobs="${VELTRANE_JOBS:-4}"

bash "$root/scripts/install-deps.sh" --sanitizers

cc=""; cxx=""; extra=""
for v in 14 22; do
  if command -v "clang++-$v" >/dev/null; then cc="clang-$v"; cxx="clang++-$v"; break; fi
done
[ -n "$cxx" ] || { echo "fuzz: no clang found"; exit 1; }
# Newer clang checks JUCE 7.0.5's template bodies eagerly; parse them on use instead.
[ "${cxx##*-}" -ge 19 ] && extra="-fdelayed-template-parsing"
echo "fuzz: compiler $cxx, $seconds s per harness"

flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined $extra"
if [ ! -f "$build/CMakeCache.txt" ]; then
  # Line tables only: enough for the sanitizers' reports, and quick to build.
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only -DNDEBUG" \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only -DNDEBUG" \
    -DCMAKE_C_COMPILER="$cc" -DCMAKE_CXX_COMPILER="$cxx" \
    -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
    -DCMAKE_EXE_LINKER_FLAGS="-fuse-ld=lld -fsanitize=address,undefined" \
    -DVELTRANE_FUZZ=ON -DVELTRANE_BUILD_TESTS=OFF -DVELTRANE_BUILD_BENCHMARKS=OFF -DVELTRANE_BUILD_HOST_TESTS=OFF \
    -DVELTRANE_BUILD_PLUGINS=OFF
fi
nice -n 10 cmake --build "$build" --parallel "$jobs" --target veltrane_fuzz_state veltrane_fuzz_preset veltrane_fuzz_recognition
binaries="$build/fuzz"

mkdir -p "$build/crashes"
status=0
for name in "${harnesses[@]}"; do
  corpus="$build/corpus/$name"
  mkdir -p "$corpus"
  cp -n "$root/fuzz/corpus/$name/"* "$corpus/" 2>/dev/null || true
  echo "fuzz: $name"
  ASAN_OPTIONS="detect_leaks=0 ${ASAN_OPTIONS:-}" \
    "$binaries/veltrane_fuzz_$name" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=4096 \
      -print_final_stats=1 -artifact_prefix="$build/crashes/$name-" "$corpus" \
      > "$build/fuzz-$name.log" 2>&1 || status=1
  grep -E "^stat::number_of_executed_units|^stat::average_exec_per_sec|^#[0-9]+ *DONE|ERROR|==[0-9]+==" "$build/fuzz-$name.log" | tail -6 || true
  echo "fuzz: $name corpus now $(ls "$corpus" | wc -l) inputs"
done

if [ $status -ne 0 ]; then
  echo "fuzz: failed; crash inputs in $build/crashes"; ls "$build/crashes"
fi
exit $status
