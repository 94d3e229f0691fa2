#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the Debian package as Debian would. lintian (pedantic, with info tags) and AppStream's
# validator must find no error and no warning that the package does not override, and the
# package's version must be the one its changelog, metainfo and manuals give.
#
#   bash tools/check-package.sh BUILD_DIR    packs the built tree with CPack and checks that .deb
#   bash tools/check-package.sh FILE.deb     checks a package, e.g. the one tools/package.sh built
#
# --install also installs the package with apt-get (which fetches its dependencies; run as root)
# and checks what a user gets: the programs, the manuals and the menu entry; --remove takes it
# away again afterwards. On a fresh Debian 12 container:
#   docker run --rm -v "$PWD":/src debian:12 \
#     bash /src/tools/check-package.sh /src/build-package/zqf317_1.0_amd64.deb --install
set -euo pipefail
fail() { echo "FAIL: $*" >&2; exit 1; }
[ $# -ge 1 ] || fail "usage: check-package.sh BUILD_DIR|FILE.deb [--install [--remove]]"
target=$1
shift
install=no remove=no
for option in "$@"; do
  case $option in
    --install) install=yes ;;
    --remove) remove=yes ;;
    *) fail "unknown option $option" ;;
  esac
done
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

if [ -d "$target" ]; then
  build=$(cd "$target" && pwd)
  [ -f "$build/CPackConfig.cmake" ] || fail "$target is not a configured build directory"
  (cd "$build" && cpack -G DEB -B "$out" > "$out/cpack.log" 2>&1) || { cat "$out/cpack.log"; fail "cpack"; }
  deb=$(ls "$out"/zqf317_*.deb)
else
  [ -f "$target" ] || fail "$target: no such package or build directory"
  deb=$(realpath "$target")
fi
echo "checking $deb"

if [ $install = yes ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  # man-db reads the manuals (minimal images leave it out); lintian and appstream check below.
  apt-get install -y -qq man-db lintian appstream "$deb" > /dev/null
fi
for tool in lintian appstreamcli dpkg-deb; do
  command -v $tool > /dev/null || fail "$tool is missing: bash tools/install-deps.sh installs it"
done

# lintian: errors and warnings fail, overridden tags are not shown; info and pedantic tags are
# shown for the record.
status=0
report=$(lintian --pedantic --display-info --fail-on error,warning --tag-display-limit 0 "$deb" 2>&1) ||
  status=$?
report=$(printf '%s\n' "$report" | grep -v '^running with root privileges' || true)
[ -z "$report" ] || printf '%s\n' "$report"
[ $status -eq 0 ] || fail "lintian found errors or warnings (exit $status)"
# The package ships release builds, which are hardened; lintian only notes a missing hardening.
if printf '%s\n' "$report" | grep -q '^I: zqf317: hardening-'; then
  fail "the programs are not hardened: package a Release or RelWithDebInfo build without sanitizers"
fi
echo "lintian: no errors, warnings or hardening notes"

# The installed tree as a software centre reads it: the metainfo, named after its id, and the
# desktop entry it launches.
root=$out/root
dpkg-deb -x "$deb" "$root"
metainfo=$(ls "$root"/usr/share/metainfo/*.metainfo.xml 2> /dev/null || true)
[ "$(printf '%s\n' "$metainfo" | grep -c .)" -eq 1 ] || fail "not one metainfo file: $metainfo"
id=$(sed -n 's|.*<id>\(.*\)</id>.*|\1|p' "$metainfo")
[ "$(basename "$metainfo")" = "$id.metainfo.xml" ] || fail "$(basename "$metainfo") is not named after its id $id"
[ -f "$root/usr/share/applications/$id.desktop" ] || fail "no desktop entry $id.desktop"
appstreamcli validate-tree --no-net --pedantic "$root" || fail "appstreamcli validate-tree"
appstreamcli validate --no-net --pedantic "$metainfo" || fail "appstreamcli validate $id.metainfo.xml"

version=$(dpkg-deb -f "$deb" Version)
changelog=$(zcat "$root/usr/share/doc/zqf317/changelog.gz" | sed -n '1s/^zqf317 (\([^)]*\)).*/\1/p')
[ "$changelog" = "$version" ] || fail "the changelog's latest entry is ${changelog:-none}, the package $version"
release=$(grep -m1 -o '<release version="[^"]*"' "$metainfo" | cut -d'"' -f2)
[ "$release" = "$version" ] || fail "the metainfo's latest release is ${release:-none}, the package $version"
for page in zqf317 zqfcalc; do
  zcat "$root/usr/share/man/man1/$page.1.gz" | grep -m1 '^\.TH' | grep -qF "\"zqf317 $version\"" ||
    fail "$page.1 does not give version $version"
done
echo "version $version: changelog, metainfo and manuals agree"

if [ $install = yes ]; then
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
  desktop=/usr/share/applications/$id.desktop
  dpkg -L zqf317 | grep -qx "$desktop" || fail "menu entry"
  echo "menu entry: $desktop ($(grep '^Categories=' "$desktop"))"
  if [ $remove = yes ]; then
    apt-get remove -y -qq zqf317 > /dev/null
    echo "removed again"
  fi
fi
echo "package check passed"
