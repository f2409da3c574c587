#!/usr/bin/env bash
# Installs the Debian packages the build, tests and tools need. Safe to run again:
# it only calls apt-get when something is missing.
#   --screenshots   also the X tools scripts/screenshots.sh uses (not needed by CI)
set -euo pipefail

PACKAGES=(
  cmake g++ make pkg-config
  juce-modules-source juce-tools lv2-dev
  libasound2-dev libjack-jackd2-dev libfreetype-dev libfontconfig1-dev libgl-dev
  libx11-dev libxext-dev libxinerama-dev libxrandr-dev libxcursor-dev libxcomposite-dev
  libpng-dev libjpeg-dev zlib1g-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libebur128-dev lilv-utils liblilv-dev libplist-dev
  fonts-dejavu-core xvfb xauth
)

# Window capture for scripts/screenshots.sh: xwininfo/xdpyinfo, xwd, xwd to PNG.
SCREENSHOT_PACKAGES=(x11-utils x11-apps netpbm)

if [ "${1:-}" = "--screenshots" ]; then
  PACKAGES+=("${SCREENSHOT_PACKAGES[@]}")
fi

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
