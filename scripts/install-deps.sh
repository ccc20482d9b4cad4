#!/usr/bin/env bash
# Installs the Debian 12 packages the game needs to build, run and test.
set -euo pipefail
packages=(
  cmake ninja-build g++ pkg-config
  libsqlite3-dev libbullet-dev librecast-dev libcurl4-openssl-dev libcpp-httplib-dev
  # the game opens libcurl.so.4 itself at its first web request: the -dev package brings
  # only the headers it is built against
  libcurl4
  libsdl2-dev libsdl2-mixer-dev libimgui-dev libstb-dev
  # and opens libSDL2-2.0.so.0 and libSDL2_mixer-2.0.so.0 with its window
  libsdl2-2.0-0 libsdl2-mixer-2.0-0
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth libgl1-mesa-dri fonts-dejavu-core espeak-ng sox xdg-utils
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "Installing: ${missing[*]}"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
