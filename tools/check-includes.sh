#!/usr/bin/env bash
# Fails when an include breaks the layout: the Qt-free folders of src/ include only lower folders
# and never Qt or src/gui/; inside src/gui/ an area includes only lower areas and the shell
# interface (gui/app/shell.h). Usage: bash tools/check-includes.sh [SRC_DIR]
set -euo pipefail
src=${1:-"$(dirname "$0")/../src"}
cd "$src"

# Each folder's level; a file may include its own folder and folders of a lower level.
declare -A core=([num]=0 [chip]=1 [state]=2 [ui]=2 [app]=3 [port]=4 [design]=4 [foq]=4
                 [program]=5 [analysis]=5 [files]=6 [cli]=7)
declare -A gui=([ui]=0 [files]=1 [analysis]=2 [design]=3 [foq]=3 [program]=3 [app]=4)

faults=0
fault() {
  echo "$1: $2" >&2
  faults=$((faults + 1))
}

while IFS= read -r file; do
  folder=${file%%/*}
  while IFS= read -r line; do
    target=$(sed -E 's/^#include "([^"]+)".*/\1/' <<<"$line")
    [[ $target == */* ]] || continue
    to=${target%%/*}
    if [[ $folder == gui ]]; then
      area=$(cut -d/ -f2 <<<"$file")
      if [[ $to == gui ]]; then
        other=$(cut -d/ -f2 <<<"$target")
        [[ $target == gui/app/shell.h || $other == "$area" ]] && continue
        [[ -n ${gui[$other]:-} && ${gui[$other]} -lt ${gui[$area]} ]] ||
          fault "$file" "gui/$area may not include $target"
      fi
    elif [[ $to == gui ]]; then
      fault "$file" "a Qt-free file includes the window $target"
    elif [[ -n ${core[$to]:-} && $to != "$folder" && ${core[$to]} -ge ${core[$folder]} ]]; then
      fault "$file" "$folder (level ${core[$folder]}) may not include $target"
    fi
  done < <(grep -E '^#include "' "$file" || true)
  if [[ $folder != gui ]] && grep -qE '^#include <Q[A-Za-z]*>' "$file"; then
    fault "$file" "a file outside gui/ uses Qt"
  fi
done < <(find . -name '*.h' -o -name '*.cpp' | sed 's|^\./||' | sort)

for folder in "${!core[@]}" gui; do
  [[ -d $folder ]] || fault "$folder" "a folder of the layout is missing"
done
for folder in */; do
  folder=${folder%/}
  [[ -n ${core[$folder]:-} || $folder == gui ]] || fault "$folder" "a folder with no level"
done
for area in gui/*/; do
  area=${area#gui/}
  area=${area%/}
  [[ -n ${gui[$area]:-} ]] || fault "gui/$area" "an area with no level"
done
[ $faults -eq 0 ] && echo "every include follows the layout"
exit $((faults > 0))
