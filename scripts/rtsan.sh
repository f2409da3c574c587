#!/usr/bin/env bash
# RealtimeSanitizer run: builds the reliability test program with clang-22's
# -fsanitize=realtime into build-rtsan; each RealtimeGuard span (every processBlock and
# processBlockBypassed the tests make) is a real-time context, so any allocation, lock or
# blocking call inside it is reported. Nothing is suppressed: fails on any report.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${VELTRANE_RTSAN_DIR:-$root/build-rtsan}"
jobs="${VELTRANE_JOBS:-4}"

bash "$root/scripts/install-deps.sh" --rtsan

if ! command -v clang++-22 >/dev/null; then
  echo "rtsan: clang++-22 is not installed (apt-get install clang-22 libclang-rt-22-dev from the security suite)"
  exit 2
fi

# clang-22 checks JUCE 7.0.5's template bodies eagerly; parse them on use instead.
flags="-fsanitize=realtime -fdelayed-template-parsing -g"
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang-22 -DCMAKE_CXX_COMPILER=clang++-22 \
    -DCMAKE_C_FLAGS="-fsanitize=realtime -g" -DCMAKE_CXX_FLAGS="$flags" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=realtime" \
    -DVELTRANE_BUILD_BENCHMARKS=OFF -DVELTRANE_BUILD_HOST_TESTS=OFF
fi
nice -n 10 cmake --build "$build" --parallel "$jobs" --target veltrane_reliability_tests

# Symbolised stacks make a report readable.
symbolizer="$(command -v llvm-symbolizer-22 || command -v llvm-symbolizer || command -v llvm-symbolizer-14 || true)"
export RTSAN_OPTIONS="halt_on_error=false${symbolizer:+ external_symbolizer_path=$symbolizer} ${RTSAN_OPTIONS:-}"

run() {
  "$build/tests/veltrane_reliability_tests" \
    --gtest_filter='Modes/RealtimeSafetyTest.*:RealtimeShaperTest.*:HostAbuseTest.*:ConcurrencyTest.*:NonFiniteInputTest.*' "$@"
}

log="$build/rtsan-run.log"
start=$(date +%s)
status=0
run > "$log" 2>&1 || status=$?
echo "rtsan: ran for $(( $(date +%s) - start )) s; $(grep -c '^\[       OK' "$log") tests passed"

reports=$(grep -c "SUMMARY: RealtimeSanitizer" "$log" || true)
if [ "$reports" -ne 0 ]; then
  echo "rtsan: $reports reports in $log"
  grep -A4 "==ERROR: RealtimeSanitizer" "$log" | grep -E "Intercepted|#[0-9] " | head -20
  exit 1
fi

echo "rtsan: no reports"
exit $status
