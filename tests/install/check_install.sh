#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into a temporary prefix and checks what a desktop user and a shell user
# get: the programs, the menu entry and icon, the metadata, the manuals and the completion.
# Usage: check_install.sh BUILD_DIR
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" > /dev/null
for f in bin/zqf317 bin/zqfcalc; do
  [ -x "$prefix/$f" ] || fail "$f is not installed as a program"
done
id=io.github.zqf.zqf317
for f in share/applications/$id.desktop share/icons/hicolor/scalable/apps/zqf317.svg \
         share/metainfo/$id.metainfo.xml share/man/man1/zqf317.1.gz share/man/man1/zqfcalc.1.gz \
         share/bash-completion/completions/zqfcalc share/doc/zqf317/copyright \
         share/doc/zqf317/changelog.gz; do
  [ -s "$prefix/$f" ] || fail "$f is missing or empty"
done

# The menu entry and the metadata, as desktops and software centres read them.
desktop=$prefix/share/applications/$id.desktop
desktop-file-validate "$desktop" || fail "desktop-file-validate refused $id.desktop"
grep -qE '^Categories=(.*;)?Electronics;(.*;)?Engineering;' "$desktop" ||
  grep -qE '^Categories=(.*;)?Engineering;(.*;)?Electronics;' "$desktop" ||
  fail "the desktop entry is not in Electronics and Engineering"
grep -q '<svg' "$prefix/share/icons/hicolor/scalable/apps/zqf317.svg" || fail "the icon is no SVG"
report=$(appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" 2>&1) ||
  fail "appstreamcli validate: $report"
grep -qF "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$prefix/share/metainfo/$id.metainfo.xml" ||
  fail "the metainfo does not launch $id.desktop"

# The installed programs answer --help and --version without a display.
export PATH="$prefix/bin:$PATH"
zqfcalc --version | grep -qxE 'zqfcalc [0-9]+\.[0-9]+' || fail "zqfcalc --version"
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM zqf317 --version |
  grep -qxE 'zqf317 [0-9]+\.[0-9]+' || fail "zqf317 --version"
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM zqf317 --help | grep -q '^Usage: zqf317' ||
  fail "zqf317 --help"

# The manuals format without warnings, man finds them, and zqfcalc.1 names every option that
# the commands' --help lists.
for page in zqf317 zqfcalc; do
  file=$prefix/share/man/man1/$page.1.gz
  warnings=$(LC_ALL=C MANWIDTH=80 man --warnings -l "$file" 2>&1 > /dev/null)
  [ -z "$warnings" ] || fail "$page.1: $warnings"
  [ "$(MANPATH="$prefix/share/man" man -w "$page")" = "$file" ] || fail "man -w $page"
done
for command in design export foq matrix profile send wiring-test; do
  for option in $(zqfcalc "$command" --help | grep -oE -- '--[a-z][a-z0-9-]*' | sort -u); do
    [ "$option" = --help ] && continue
    zgrep -qF -- "${option//-/\\-}" "$prefix/share/man/man1/zqfcalc.1.gz" ||
      fail "zqfcalc.1 does not mention $command $option"
  done
done

# The completion offers commands, a command's options and the values an option takes.
completes() {
  local expected=$1
  shift
  bash -c 'source "$1"; shift; COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); _zqfcalc
           printf "%s\n" "${COMPREPLY[@]}"' _ \
    "$prefix/share/bash-completion/completions/zqfcalc" "$@" | tr '\n' ' ' | grep -qx -- "$expected" ||
    fail "completing '$*' does not give '$expected'"
}
completes 'design ' zqfcalc de
completes '--part ' zqfcalc design --pa
completes 'ZQF317 ZQF318 ZQF319 ' zqfcalc profile --part ''
completes '--device --dry-run ' zqfcalc send --d
completes 'bp ' zqfcalc design --type b
echo "install into $prefix: all checks passed"
