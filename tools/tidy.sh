#!/usr/bin/env bash
# Runs clang-tidy (.clang-tidy) over the Qt-free core and the command-line tool, or the files
# given: bash tools/tidy.sh src/design/get_results.cpp
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh clang-tidy
cmake -S . -B build-tidy -G Ninja -DCMAKE_EXPORT_COMPILE_COMMANDS=ON -DBUILD_TESTING=OFF >/dev/null
files=("$@")
if [ ${#files[@]} -eq 0 ]; then
  mapfile -t files < <(find src -path src/gui -prune -o -name '*.cpp' ! -name 'main.cpp' -print | sort)
fi
# One clang-tidy per core; any finding fails the run.
printf '%s\n' "${files[@]}" | xargs -P "$(nproc)" -n 4 clang-tidy -p build-tidy --quiet \
  --warnings-as-errors='*' 2>/dev/null
