#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the demo need,
# only those that are missing: the live window's SDL2, and the virtual X
# display, pointer and screenshots (Xvfb, xdotool, xwd) that its test uses.
set -euo pipefail

packages=(
  cmake g++ make pkg-config
  clang-14 libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libpng-dev libfreetype-dev fonts-wqy-zenhei
  libtinyxml-dev nlohmann-json3-dev libcurl4-openssl-dev
  libsdl2-dev libx11-dev xvfb xdotool x11-apps
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
