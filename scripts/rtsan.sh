#!/usr/bin/env bash
# RealtimeSanitizer run: builds the reliability test program with clang-22's
# -fsanitize=realtime into build-rtsan; each RealtimeGuard span (every processBlock and
# processBlockBypassed the tests make) is a real-time context, so any allocation, lock or
# blocking call inside it is reported. The shaper's coefficient objects, the one allowed
# exception, are suppressed by call stack. Fails on any other report.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${VELTRANE_RTSAN_DIR:-$root/build-rtsan}"
jobs="${VELTRANE_JOBS:-4}"

if ! command -v clang++-22 >/dev/null; then
  echo "rtsan: clang++-22 is not installed (apt-get install clang-22 libclang-rt-22-dev from the security suite)"
  exit 2
fi

# clang-22 checks JUCE 7.0.5's template bodies eagerly; parse them on use instead.
flags="-fsanitize=realtime -fdelayed-template-parsing -g"
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang-22 -DCMAKE_CXX_COMPILER=clang++-22 \
    -DCMAKE_C_FLAGS="-fsanitize=realtime -g" -DCMAKE_CXX_FLAGS="$flags" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=realtime" \
    -DVELTRANE_BUILD_BENCHMARKS=OFF -DVELTRANE_BUILD_HOST_TESTS=OFF
fi
nice -n 10 cmake --build "$build" --parallel "$jobs" --target veltrane_reliability_tests

suppressions="$build/rtsan-suppressions.txt"
echo "call-stack-contains:VeltraneShaper" > "$suppressions"
log="$build/rtsan-report"
rm -f "$log".*
export RTSAN_OPTIONS="halt_on_error=false suppressions=$suppressions log_path=$log ${RTSAN_OPTIONS:-}"
start=$(date +%s)
status=0
"$build/tests/veltrane_reliability_tests" \
  --gtest_filter='Modes/RealtimeSafetyTest.*:HostAbuseTest.*:ConcurrencyTest.*:NonFiniteInputTest.*' || status=$?
echo "rtsan: ran for $(( $(date +%s) - start )) s"

if ls "$log".* >/dev/null 2>&1 && grep -q "RealtimeSanitizer" "$log".*; then
  echo "rtsan: reports in $(ls "$log".*)"
  grep -h "Intercepted call to\|Call to blocking function\|RealtimeSanitizer:" "$log".* | sort | uniq -c | sort -rn | head -20
  exit 1
fi
echo "rtsan: no reports"
exit $status
