#!/usr/bin/env bash
# ThreadSanitizer run: builds the reliability test program with -fsanitize=thread into
# build-tsan and runs the tests in which the message thread works on a playing processor
# (editor timer, paints, state save and restore, Auto Gain commands). Fails on any report.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${VELTRANE_TSAN_DIR:-$root/build-tsan}"
jobs="${VELTRANE_JOBS:-4}"

bash "$root/scripts/install-deps.sh" --sanitizers

cc=""; cxx=""
for v in 14 22; do
  if command -v "clang++-$v" >/dev/null; then cc="clang-$v"; cxx="clang++-$v"; break; fi
done
if [ -z "$cxx" ]; then cc=gcc; cxx=g++; fi
echo "tsan: compiler $cxx"

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER="$cc" -DCMAKE_CXX_COMPILER="$cxx" \
    -DCMAKE_C_FLAGS="-fsanitize=thread" -DCMAKE_CXX_FLAGS="-fsanitize=thread" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=thread" \
    -DVELTRANE_BUILD_BENCHMARKS=OFF -DVELTRANE_BUILD_HOST_TESTS=OFF
fi
nice -n 10 cmake --build "$build" --parallel "$jobs" --target veltrane_reliability_tests

log="$build/tsan-report"
rm -f "$log".*
symbolizer="$(command -v llvm-symbolizer || true)"
export TSAN_OPTIONS="halt_on_error=0 second_deadlock_stack=1 log_path=$log ${symbolizer:+external_symbolizer_path=$symbolizer} ${TSAN_OPTIONS:-}"
start=$(date +%s)
status=0
"$build/tests/veltrane_reliability_tests" \
  --gtest_filter='ConcurrencyTest.*:HostAbuseTest.*WhileAudioRuns' || status=$?
echo "tsan: ran for $(( $(date +%s) - start )) s"

if ls "$log".* >/dev/null 2>&1; then
  echo "tsan: reports in $(ls "$log".*)"
  grep -h "^WARNING: ThreadSanitizer" "$log".* | sort | uniq -c
  exit 1
fi
echo "tsan: no reports"
exit $status
