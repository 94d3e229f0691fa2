#!/usr/bin/env bash
# Installs what is needed, builds everything, and runs every test: once in a plain build and
# once under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
jobs=$(nproc)
for variant in plain sanitize; do
  dir=build-test-$variant
  flag=OFF
  [ $variant = sanitize ] && flag=ON
  echo "== $variant build"
  cmake -S . -B $dir -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZQF_SANITIZE=$flag -DZQF_WERROR=ON >/dev/null
  cmake --build $dir -j "$jobs"
  echo "== $variant tests"
  (cd $dir && UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest --output-on-failure -j "$jobs")
done
echo "== every test passed"
