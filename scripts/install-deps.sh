#!/usr/bin/env bash
# Installs the Debian packages the build, tests and tools need. Safe to run again:
# it only calls apt-get when something is missing.
#   --screenshots   also the X tools scripts/screenshots.sh uses (not needed by CI)
#   --sanitizers    also clang, lld and the sanitizer/libFuzzer runtimes (test-debug.sh, tsan.sh, fuzz.sh)
#   --rtsan         also clang-22 with RealtimeSanitizer, from Debian's security suite (rtsan.sh)
set -euo pipefail

PACKAGES=(
  cmake g++ make ninja-build pkg-config
  juce-modules-source juce-tools lv2-dev
  libasound2-dev libjack-jackd2-dev libfreetype-dev libfontconfig1-dev libgl-dev
  libx11-dev libxext-dev libxinerama-dev libxrandr-dev libxcursor-dev libxcomposite-dev
  libpng-dev libjpeg-dev zlib1g-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libebur128-dev lilv-utils liblilv-dev libplist-dev
  libflac-dev libsndfile1-dev util-linux
  fonts-dejavu-core xvfb xauth
  # patch applies cmake/juce-patches; sordi has sord_validate for the LV2 description check;
  # strace kills the installer at each of its file-system calls in its kill-loop test
  patch sordi strace
)

# Window capture for scripts/screenshots.sh: xwininfo/xdpyinfo, xwd, xwd to PNG.
SCREENSHOT_PACKAGES=(x11-utils x11-apps netpbm)

# The sanitized Debug pass (scripts/test-debug.sh, run by CI), ThreadSanitizer and libFuzzer builds.
SANITIZER_PACKAGES=(clang-14 libclang-rt-14-dev lld-14)

# RealtimeSanitizer needs a newer clang than Debian 12 ships in its main suite.
RTSAN_PACKAGES=(clang-22 libclang-rt-22-dev)

for option in "$@"; do
  case "$option" in
    --screenshots) PACKAGES+=("${SCREENSHOT_PACKAGES[@]}") ;;
    --sanitizers) PACKAGES+=("${SANITIZER_PACKAGES[@]}") ;;
    --rtsan) PACKAGES+=("${RTSAN_PACKAGES[@]}") ;;
    *) echo "install-deps: unknown option $option" >&2; exit 2 ;;
  esac
done

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all packages present"
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
