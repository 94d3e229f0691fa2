#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the .deb from the build with CPack and checks its files and its dependencies.
# Usage: check_deb.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

(cd "$build" && cpack -G DEB -B "$out" > "$out/cpack.log" 2>&1) || { cat "$out/cpack.log"; fail "cpack"; }
deb=$(ls "$out"/zqf317_*.deb)
contents=$(dpkg-deb -c "$deb")
for f in usr/bin/zqf317 usr/bin/zqfcalc usr/share/applications/io.github.zqf.zqf317.desktop \
         usr/share/icons/hicolor/scalable/apps/zqf317.svg \
         usr/share/metainfo/io.github.zqf.zqf317.metainfo.xml \
         usr/share/man/man1/zqf317.1.gz usr/share/man/man1/zqfcalc.1.gz \
         usr/share/bash-completion/completions/zqfcalc usr/share/doc/zqf317/copyright \
         usr/share/doc/zqf317/changelog.gz usr/share/lintian/overrides/zqf317; do
  printf '%s\n' "$contents" | grep -qE " \./$f\$" || fail "$(basename "$deb") lacks /$f"
done
# Debian's runtime packages, found from the programs' libraries, plus Qt's platform plug-ins.
depends=$(dpkg-deb -f "$deb" Depends)
for p in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 qt6-qpa-plugins; do
  printf '%s\n' "$depends" | tr ',' '\n' | sed 's/^ *//; s/ .*//' | grep -qxF "$p" ||
    fail "Depends lacks $p: $depends"
done
[ "$(dpkg-deb -f "$deb" Package)" = zqf317 ] || fail "package name"
echo "$(basename "$deb"): files and dependencies as expected ($depends)"
