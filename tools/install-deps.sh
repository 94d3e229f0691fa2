#!/usr/bin/env bash
# Installs what building and testing need, with apt-get, on Debian 12. Uses sudo only when
# not root, and only when something is missing.
set -euo pipefail
packages=(g++ cmake ninja-build pkg-config qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins
          libgl-dev libgtest-dev xvfb xauth fonts-dejavu-core clang-format libcli11-dev
          nlohmann-json3-dev desktop-file-utils appstream man-db dpkg-dev lintian libqcustomplot-dev
          libbenchmark-dev libserialport-dev gcc-avr avr-libc simavr libsimavr-dev libelf-dev
          libgpiod-dev avrdude ngspice locales "$@")
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
