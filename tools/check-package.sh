#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the .deb with apt-get (which fetches its dependencies) and checks what a user gets:
# the programs, the manuals and the menu entry. Run as root on the Debian 12 machine to check,
# e.g. a fresh container:  docker run --rm -v "$PWD":/src debian:12 \
#   bash /src/tools/check-package.sh /src/build-package/zqf317_1.0_amd64.deb
# --remove takes the package away again afterwards.
set -euo pipefail
deb=$(realpath "$1")
fail() { echo "FAIL: $*" >&2; exit 1; }
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
# man-db reads the manuals; minimal images leave it out (and may exclude /usr/share/man).
apt-get install -y -qq man-db "$deb" > /dev/null
echo "installed: $(dpkg-query -W -f='${Package} ${Version}' zqf317)"
zqfcalc --version || fail "zqfcalc --version"
zqfcalc profile --part zqf317 --json | grep -q '"FclkMax"' || fail "zqfcalc profile"
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM zqf317 --version || fail "zqf317 --version"
for page in zqf317 zqfcalc; do
  if grep -qs '^path-exclude=/usr/share/man' /etc/dpkg/dpkg.cfg.d/*; then
    echo "man $page: this system excludes manuals from packages (dpkg path-exclude)"
  else
    path=$(man -w "$page") || fail "man -w $page"
    echo "man -w $page: $path"
  fi
done
dpkg -L zqf317 | grep -qx /usr/share/applications/zqf317.desktop || fail "menu entry"
echo "menu entry: /usr/share/applications/zqf317.desktop ($(grep '^Categories=' /usr/share/applications/zqf317.desktop))"
if [ "${2:-}" = --remove ]; then
  apt-get remove -y -qq zqf317 > /dev/null
  echo "removed again"
fi
echo "package check passed"
